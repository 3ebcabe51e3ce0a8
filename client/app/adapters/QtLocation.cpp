/*
 * Finds one position per start and holds it until the next. Starting moves the status to
 * initializing and asks the source; its answer or its error then settles the status, with the
 * configured position as the way out when there is no usable answer. Both handlers act only while
 * the status is initializing, so the first outcome counts and later signals are ignored.
 */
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
  // The flag, not the pointer, records the attempt, so a system without a source is not searched
  // again at every start.
  if (sourceMade_) return source_;
  sourceMade_ = true;
  source_ = options_.makeSource ? options_.makeSource(this) : QGeoPositionInfoSource::createDefaultSource(this);
  if (!source_) return nullptr;
  connect(source_, &QGeoPositionInfoSource::positionUpdated, this, &QtLocation::OnPosition);
  connect(source_, &QGeoPositionInfoSource::errorOccurred, this, &QtLocation::OnSourceError);
  return source_;
}

void QtLocation::Start() {
  // A start from the stopped or failed state makes a new attempt.
  if (status_ == LocationServiceStatus::Initializing || status_ == LocationServiceStatus::Running) return;
  QGeoPositionInfoSource* source = Source();
  if (!source) {
    UseConfiguredPosition();
    return;
  }
  // Set before the source is questioned, because an error it emits during that call would
  // otherwise be ignored by the handler.
  status_ = LocationServiceStatus::Initializing;
  asked_.start();
  // A desktop service that cannot be reached may say so when asked how it positions: then nothing is requested.
  const bool unavailable = source->supportedPositioningMethods() == QGeoPositionInfoSource::NoPositioningMethods;
  // The question above may already have raised an error and settled the status; requesting now
  // would ask for a position no longer awaited.
  if (status_ != LocationServiceStatus::Initializing) return;
  const int timeoutMs = unavailable ? options_.unavailableTimeoutMs : options_.requestTimeoutMs;
  qCDebug(lcLocation, "asking the positioning source %s for a position (at most %d ms%s)",
          qUtf8Printable(source->sourceName()), timeoutMs, unavailable ? ": it reports no way of positioning" : "");
  source->requestUpdate(timeoutMs);
}

void QtLocation::Stop() {
  // Only a request still under way needs cancelling. The last fix is kept, and an answer arriving
  // after the stop is ignored.
  if (source_ && status_ == LocationServiceStatus::Initializing) source_->stopUpdates();
  status_ = LocationServiceStatus::Stopped;
}

void QtLocation::OnPosition(const QGeoPositionInfo& info) {
  if (status_ != LocationServiceStatus::Initializing) return;
  // An update without valid coordinates is treated like a failed request.
  if (!info.isValid() || !info.coordinate().isValid()) {
    UseConfiguredPosition();
    return;
  }
  fix_ = {info.coordinate().latitude(), info.coordinate().longitude()};
  status_ = LocationServiceStatus::Running;
  qCDebug(lcLocation, "the positioning source gave a position after %lld ms", asked_.elapsed());
}

void QtLocation::OnSourceError(QGeoPositionInfoSource::Error error) {
  if (status_ != LocationServiceStatus::Initializing || error == QGeoPositionInfoSource::NoError) return;
  qCDebug(lcLocation, "the positioning source gave no position after %lld ms (error %d)", asked_.elapsed(),
          static_cast<int>(error));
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
