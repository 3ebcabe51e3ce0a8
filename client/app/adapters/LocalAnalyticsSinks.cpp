/*
 * Writes analytics events to local files, one JSON line per event. Both sinks take the same path:
 * each typed value becomes an object with name, type and value, the list is wrapped with the
 * event's name and the clock's current time, and the line is appended to the sink's own file. Only
 * the Firebase sink can have its collection switched off.
 */
#include "client/app/adapters/LocalAnalyticsSinks.h"

#include <QDateTime>
#include <QDir>
#include <chrono>
#include <string>

namespace tarvolo::qt {

namespace {

using Json = nlohmann::ordered_json;

// Merges several lambdas into one visitor, so that std::visit picks the one matching the type a
// variant holds.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// ISO text in UTC with milliseconds; anything finer is cut off. 1500 ms after the epoch becomes
// 1970-01-01T00:00:01.500Z.
std::string TimeText(UtcTime moment) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

// The type is written out because JSON has a single number type: an int32 and an int64 of 7 would
// look the same in the file.
Json Parameter(const std::string& name, std::string_view type, Json value) {
  return Json{{"name", name}, {"type", type}, {"value", std::move(value)}};
}

Json EventLine(UtcTime moment, std::string_view name, Json parameters) {
  return Json{{"time", TimeText(moment)}, {"event", name}, {"parameters", std::move(parameters)}};
}

}  // namespace

LocalFirebaseAnalytics::LocalFirebaseAnalytics(const QString& dataFolder, const WallClock& clock)
    : file_(QDir(dataFolder).filePath(QLatin1String(kFileName))), clock_(clock) {}

void LocalFirebaseAnalytics::LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) {
  // Events logged while collection is off are dropped, not held back for later.
  if (!collectionEnabled_) return;
  Json typed = Json::array();
  for (const FirebaseParameter& parameter : parameters) {
    typed.push_back(std::visit(Overloaded{
                                   [&](const std::string& text) { return Parameter(parameter.name, "text", text); },
                                   [&](std::int64_t number) { return Parameter(parameter.name, "int64", number); },
                                   [&](double number) { return Parameter(parameter.name, "double", number); },
                               },
                               parameter.value));
  }
  file_.Append(EventLine(clock_.UtcNow(), name, std::move(typed)));
}

LocalMixpanel::LocalMixpanel(const QString& dataFolder, const WallClock& clock)
    : file_(QDir(dataFolder).filePath(QLatin1String(kFileName))), clock_(clock) {}

void LocalMixpanel::Track(std::string_view name, const std::vector<MixpanelProperty>& properties) {
  Json typed = Json::array();
  for (const MixpanelProperty& property : properties) {
    // Overload resolution prefers the exact type, so a flag reaches the bool lambda and is not
    // turned into a number. A new type in the variant needs a lambda of its own here.
    typed.push_back(std::visit(Overloaded{
                                   [&](const std::string& text) { return Parameter(property.name, "text", text); },
                                   [&](std::int32_t number) { return Parameter(property.name, "int32", number); },
                                   [&](double number) { return Parameter(property.name, "double", number); },
                                   [&](bool flag) { return Parameter(property.name, "bool", flag); },
                               },
                               property.value));
  }
  file_.Append(EventLine(clock_.UtcNow(), name, std::move(typed)));
}

}  // namespace tarvolo::qt
