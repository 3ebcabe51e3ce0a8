/*
 * Keeps analytics calls in plain public vectors, so a test can compare whole events with what it
 * expects. The two sinks are independent and share no state. Nothing is filtered or cleared here,
 * so events pile up until the test empties the vector.
 */
#pragma once
// Analytics sinks for tests: each records the events it was given, in order.

#include <string>
#include <string_view>
#include <vector>

#include "client/core/platform/AnalyticsSinks.h"

namespace tarvolo {

class FakeFirebaseAnalytics final : public FirebaseAnalyticsSink {
 public:
  struct Event {
    std::string name;
    std::vector<FirebaseParameter> parameters;
    bool operator==(const Event&) const = default;
  };

  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) override {
    // The name is copied because the view may not outlive the call. The event is recorded even
    // while collectionEnabled is false.
    events.push_back({std::string(name), parameters});
  }

  bool collectionEnabled = false;
  std::vector<Event> events;
};

class FakeMixpanel final : public MixpanelSink {
 public:
  struct Event {
    std::string name;
    std::vector<MixpanelProperty> properties;
    bool operator==(const Event&) const = default;
  };

  void Track(std::string_view name, const std::vector<MixpanelProperty>& properties) override {
    events.push_back({std::string(name), properties});
  }

  std::vector<Event> events;
};

}  // namespace tarvolo
