#pragma once
// The two analytics services events are reported to, each with the parameter types it takes: the Firebase-type
// sink takes text, 64-bit integers and doubles; the Mixpanel-type sink takes text, 32-bit integers, doubles and
// bools. An event without parameters is reported by name only.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvolo {

using FirebaseParameterValue = std::variant<std::string, std::int64_t, double>;

struct FirebaseParameter {
  std::string name;
  FirebaseParameterValue value;
  bool operator==(const FirebaseParameter&) const = default;
};

class FirebaseAnalyticsSink {
 public:
  virtual ~FirebaseAnalyticsSink() = default;

  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) = 0;
};

using MixpanelPropertyValue = std::variant<std::string, std::int32_t, double, bool>;

struct MixpanelProperty {
  std::string name;
  MixpanelPropertyValue value;
  bool operator==(const MixpanelProperty&) const = default;
};

class MixpanelSink {
 public:
  virtual ~MixpanelSink() = default;

  virtual void Track(std::string_view name, const std::vector<MixpanelProperty>& properties) = 0;
};

}  // namespace tarvolo
