#include "client/app/adapters/QtLocation.h"

#include <QGeoCoordinate>
#include <QLoggingCategory>
#include <QtGlobal>

namespace tarvolo::qt {
namespace {

// A desktop without a positioning source is the ordinary case: the position in the settings stands in for it.
Q_LOGGING_CATEGORY(lcLocation, "tarvolo.location", QtInfoMsg)

}  // namespace

QtLocation::QtLocation(LocationOptions options) : options_(std::move(options)) {}

QGeoPositionInfoSource* QtLocation::Source() {
  if (sourceMade_) return source_;
  sourceMade_ = true;
  source_ = options_.makeSource ? options_.makeSource(this) : QGeoPositionInfoSource::createDefaultSource(this);
  if (!source_) return nullptr;
  connect(source_, &QGeoPositionInfoSource::positionUpdated, this, &QtLocation::OnPosition);
  connect(source_, &QGeoPositionInfoSource::errorOccurred, this, &QtLocation::OnSourceError);
  return source_;
}

void QtLocation::Start() {
  if (status_ == LocationServiceStatus::Initializing || status_ == LocationServiceStatus::Running) return;
  QGeoPositionInfoSource* source = Source();
  if (!source) {
    UseConfiguredPosition();
    return;
  }
  status_ = LocationServiceStatus::Initializing;
  source->requestUpdate(options_.requestTimeoutMs);
}

void QtLocation::Stop() {
  if (source_ && status_ == LocationServiceStatus::Initializing) source_->stopUpdates();
  status_ = LocationServiceStatus::Stopped;
}

void QtLocation::OnPosition(const QGeoPositionInfo& info) {
  if (status_ != LocationServiceStatus::Initializing) return;
  if (!info.isValid() || !info.coordinate().isValid()) {
    UseConfiguredPosition();
    return;
  }
  fix_ = {info.coordinate().latitude(), info.coordinate().longitude()};
  status_ = LocationServiceStatus::Running;
}

void QtLocation::OnSourceError(QGeoPositionInfoSource::Error error) {
  if (status_ != LocationServiceStatus::Initializing || error == QGeoPositionInfoSource::NoError) return;
  qCDebug(lcLocation, "the positioning source gave no position (error %d)", static_cast<int>(error));
  UseConfiguredPosition();
}

void QtLocation::UseConfiguredPosition() {
  if (!options_.configuredPosition) {
    qCWarning(lcLocation, "no position: no positioning source answered and no position is set");
    status_ = LocationServiceStatus::Failed;
    return;
  }
  fix_ = *options_.configuredPosition;
  status_ = LocationServiceStatus::Running;
}

}  // namespace tarvolo::qt
