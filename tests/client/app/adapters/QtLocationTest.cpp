/*
 * Takes QtLocation through its states with a scripted positioning source in place of a real one.
 * WithSource puts a factory into the options and remembers the source that it made. A test calls
 * Start, sends positions or errors through that pointer, and reads Status and LastFix directly
 * after, without running an event loop. WithoutSource covers the case in which the factory has no
 * source to give.
 */
#include <gtest/gtest.h>

#include <QGeoCoordinate>
#include <QGeoPositionInfo>

#include "client/app/adapters/QtLocation.h"

namespace tarvolo::qt {
namespace {

// A positioning source the test speaks for: it counts requests and sends what the test tells it to.
class ScriptedSource final : public QGeoPositionInfoSource {
 public:
  explicit ScriptedSource(QObject* parent) : QGeoPositionInfoSource(parent) {}

  QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
  // As a desktop service does, it may report that it cannot be reached when asked how it positions.
  PositioningMethods supportedPositioningMethods() const override {
    // The query is const and the signal is not, hence the cast. The error goes out before the
    // query returns, so the service hears it only if it has connected to the signal before asking.
    if (unreachable) emit const_cast<ScriptedSource*>(this)->errorOccurred(AccessError);
    return methods;
  }
  int minimumUpdateInterval() const override { return 0; }
  Error error() const override { return NoError; }
  void startUpdates() override {}
  void stopUpdates() override { ++stops; }
  // Only notes the request; the answer, if there is to be one, comes from SendPosition or
  // SendError.
  void requestUpdate(int timeout) override {
    ++requests;
    lastTimeout = timeout;
  }

  void SendPosition(double latitude, double longitude) {
    // QGeoPositionInfo counts as valid only with both a valid coordinate and a time, so the
    // current time is filled in.
    emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc()));
  }
  void SendError(Error error) { emit errorOccurred(error); }

  PositioningMethods methods = AllPositioningMethods;
  bool unreachable = false;
  int requests = 0;
  int stops = 0;
  int lastTimeout = 0;
};

// The factory captures this object, so it has to outlive the service's use of the factory; the
// tests declare it before the QtLocation. The source pointer is null until the factory has run.
struct WithSource {
  ScriptedSource* source = nullptr;
  LocationOptions Options(std::optional<LocationFix> configured = std::nullopt) {
    LocationOptions options;
    options.configuredPosition = configured;
    // Two different limits, so that lastTimeout shows which of them a request was given.
    options.requestTimeoutMs = 5000;
    options.unavailableTimeoutMs = 1000;
    options.makeSource = [this](QObject* parent) {
      // The QObject parent owns the source, so the pointer kept here is borrowed and must not be
      // used once the parent is gone.
      source = new ScriptedSource(parent);
      // Copied when the factory runs, so a test has to set both values before the source is made.
      source->methods = methods;
      source->unreachable = unreachable;
      return source;
    };
    return options;
  }
  QGeoPositionInfoSource::PositioningMethods methods = QGeoPositionInfoSource::AllPositioningMethods;
  bool unreachable = false;
};

LocationOptions WithoutSource(std::optional<LocationFix> configured) {
  LocationOptions options;
  options.configuredPosition = configured;
  options.makeSource = [](QObject*) -> QGeoPositionInfoSource* { return nullptr; };
  return options;
}

TEST(QtLocation, WithoutASourceTheConfiguredPositionStandsInAndWithoutOneTheServiceFails) {
  QtLocation configured(WithoutSource(LocationFix{15.4909, 73.8278}));
  EXPECT_TRUE(configured.IsEnabledByUser());
  configured.Start();
  EXPECT_EQ(configured.Status(), LocationServiceStatus::Running);
  EXPECT_EQ(configured.LastFix(), (LocationFix{15.4909, 73.8278}));

  // With neither a source nor a configured position, the start fails at once and the last position
  // stays at its default value.
  QtLocation nothing(WithoutSource(std::nullopt));
  nothing.Start();
  EXPECT_EQ(nothing.Status(), LocationServiceStatus::Failed);
  EXPECT_EQ(nothing.LastFix(), LocationFix{});
}

TEST(QtLocation, ASourcesPositionIsTheFix) {
  WithSource made;
  // The configured position differs from the one sent below, so the result shows which of the two
  // was taken.
  QtLocation location(made.Options(LocationFix{1.0, 2.0}));
  location.Start();
  ASSERT_NE(made.source, nullptr);
  EXPECT_EQ(location.Status(), LocationServiceStatus::Initializing);
  EXPECT_EQ(made.source->requests, 1);
  EXPECT_EQ(made.source->lastTimeout, 5000);
  location.Start();
  EXPECT_EQ(made.source->requests, 1) << "a start while starting asks nothing more";

  made.source->SendPosition(12.9716, 77.5946);
  EXPECT_EQ(location.Status(), LocationServiceStatus::Running);
  EXPECT_EQ(location.LastFix(), (LocationFix{12.9716, 77.5946}));
}

TEST(QtLocation, ASourceThatFailsOrTimesOutGivesWayToTheConfiguredPosition) {
  WithSource made;
  QtLocation location(made.Options(LocationFix{1.0, 2.0}));
  location.Start();
  // A timeout is no failure while a configured position exists: the service goes to Running with
  // 1.0, 2.0.
  made.source->SendError(QGeoPositionInfoSource::UpdateTimeoutError);
  EXPECT_EQ(location.Status(), LocationServiceStatus::Running);
  EXPECT_EQ(location.LastFix(), (LocationFix{1.0, 2.0}));

  WithSource unconfigured;
  QtLocation failing(unconfigured.Options());
  failing.Start();
  // The same kind of loss without a configured position ends in Failed.
  unconfigured.source->SendError(QGeoPositionInfoSource::AccessError);
  EXPECT_EQ(failing.Status(), LocationServiceStatus::Failed);

  // A failed service starts again on request.
  failing.Start();
  EXPECT_EQ(failing.Status(), LocationServiceStatus::Initializing);
  // The count also shows that the same source is asked again: a new one would have started at 0
  // and would now stand at 1.
  EXPECT_EQ(unconfigured.source->requests, 2);
}

TEST(QtLocation, ASourceWithNoWayOfPositioningIsAskedBrieflyAndStillGivesItsPosition) {
  WithSource made;
  made.methods = QGeoPositionInfoSource::NoPositioningMethods;
  QtLocation location(made.Options(LocationFix{1.0, 2.0}));
  location.Start();
  // A source that names no methods gets the shorter limit, 1000 instead of 5000. It is still
  // asked, and the configured position does not step in while the request is open.
  EXPECT_EQ(made.source->lastTimeout, 1000);
  EXPECT_EQ(location.Status(), LocationServiceStatus::Initializing);
  made.source->SendPosition(12.9716, 77.5946);
  EXPECT_EQ(location.LastFix(), (LocationFix{12.9716, 77.5946}));
}

TEST(QtLocation, ASourceThatSaysItCannotBeReachedGivesWayAtOnceWithoutARequest) {
  WithSource made;
  made.methods = QGeoPositionInfoSource::NoPositioningMethods;
  // The source now reports an error while it is being asked for its methods, so the configured
  // position is in place before any request would go out.
  made.unreachable = true;
  QtLocation location(made.Options(LocationFix{1.0, 2.0}));
  location.Start();
  EXPECT_EQ(location.Status(), LocationServiceStatus::Running);
  EXPECT_EQ(location.LastFix(), (LocationFix{1.0, 2.0}));
  EXPECT_EQ(made.source->requests, 0);
  // An error that arrives after the change to the configured position must not turn Running into
  // Failed.
  made.source->SendError(QGeoPositionInfoSource::UpdateTimeoutError);
  EXPECT_EQ(location.Status(), LocationServiceStatus::Running);
}

TEST(QtLocation, AStoppedServiceIgnoresAnswersStillOnTheirWay) {
  WithSource made;
  QtLocation location(made.Options());
  location.Start();
  location.Stop();
  EXPECT_EQ(made.source->stops, 1);
  // The scripted source can still send after a stop, as a real one may with an answer under way.
  // Neither the status nor the last position may change.
  made.source->SendPosition(12.9716, 77.5946);
  EXPECT_EQ(location.Status(), LocationServiceStatus::Stopped);
  EXPECT_EQ(location.LastFix(), LocationFix{});
}

}  // namespace
}  // namespace tarvolo::qt
