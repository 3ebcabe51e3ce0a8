#pragma once
// The two analytics sinks as local logs for desktop systems: each writes the events it is given to its own file
// of JSON lines in the data folder, with the UTC time and every parameter's name, type and value:
//   {"time":"2026-03-14T09:04:59.000Z","event":"TV3_screenviews_entry",
//    "parameters":[{"name":"Duration","type":"int64","value":4}]}
// Types are "text", "int64" and "double" for the Firebase-type sink, "text", "int32", "double" and "bool" for the
// Mixpanel-type sink.

#include <QString>
#include <string_view>
#include <vector>

#include "client/app/adapters/JsonLinesFile.h"
#include "client/core/platform/AnalyticsSinks.h"
#include "client/core/platform/WallClock.h"

namespace tarvolo::qt {

class LocalFirebaseAnalytics final : public FirebaseAnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics-firebase.jsonl";

  // Collection is on until switched off, as the service's own default is.
  LocalFirebaseAnalytics(const QString& dataFolder, const WallClock& clock);

  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) override;

 private:
  JsonLinesFile file_;
  const WallClock& clock_;
  bool collectionEnabled_ = true;
};

class LocalMixpanel final : public MixpanelSink {
 public:
  static constexpr const char* kFileName = "analytics-mixpanel.jsonl";

  LocalMixpanel(const QString& dataFolder, const WallClock& clock);

  void Track(std::string_view name, const std::vector<MixpanelProperty>& properties) override;

 private:
  JsonLinesFile file_;
  const WallClock& clock_;
};

}  // namespace tarvolo::qt
