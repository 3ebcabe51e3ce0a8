#pragma once
// The location service over Qt Positioning: one position asked of the system's positioning source. Where no source
// exists, or the source fails or times out, the position the user set in the settings stands in; with neither,
// the service fails. Desktop systems have no switch for location, so it always counts as switched on. The
// application starts it as soon as its window shows, so that the source's answer (or its time-out) comes while the
// splash is on screen.

#include <QElapsedTimer>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <functional>
#include <optional>

#include "client/core/platform/LocationPort.h"

namespace tarvolo::qt {

struct LocationOptions {
  // The user's own position, used when the system gives none.
  std::optional<LocationFix> configuredPosition;
  // Makes the positioning source (null: there is none); the system's default source when not set.
  std::function<QGeoPositionInfoSource*(QObject* parent)> makeSource;
  // How long one request for a position may take before the source gives up (a source that cannot locate the
  // device, such as a desktop service without data, answers with a time-out).
  int requestTimeoutMs = 5000;
  // The same for a source that reports no way of positioning at the moment of asking: a desktop service that is
  // not running or gives this program no access. It is still asked, briefly, since it may come to answer.
  int unavailableTimeoutMs = 1000;
};

class QtLocation final : public QObject, public LocationPort {
 public:
  explicit QtLocation(LocationOptions options = {});

  bool IsEnabledByUser() const override { return true; }
  void Start() override;
  void Stop() override;
  LocationServiceStatus Status() const override { return status_; }
  LocationFix LastFix() const override { return fix_; }

 private:
  QGeoPositionInfoSource* Source();
  void OnPosition(const QGeoPositionInfo& info);
  void OnSourceError(QGeoPositionInfoSource::Error error);
  // The configured position, or a failure without one.
  void UseConfiguredPosition();

  LocationOptions options_;
  QGeoPositionInfoSource* source_ = nullptr;
  bool sourceMade_ = false;
  LocationServiceStatus status_ = LocationServiceStatus::Stopped;
  LocationFix fix_;
  QElapsedTimer asked_;  // since the request under way went out
};

}  // namespace tarvolo::qt
