/*
 * Wires the analytics services together and forwards app events to them, or does nothing when they
 * are absent. The constructor builds all the parts or none, and each method tests parts_ first, so
 * callers need no check of their own.
 */
#include "client/core/entry/AnalyticsRun.h"

#include "client/core/model/Log.h"

namespace tarvolo {

// The reporter holds references to the two sinks, so they must outlive it.
AnalyticsRun::Parts::Parts(const AnalyticsRunPorts& ports)
    : firebase({*ports.push, *ports.firebase, ports.session}),
      mixpanel(*ports.mixpanel),
      reporter(firebase, mixpanel),
      session({reporter, ports.session, *ports.clock, ports.device}) {}

AnalyticsRun::AnalyticsRun(AnalyticsRunPorts ports) {
  // One missing port among these four turns off all reporting.
  if (!ports.push || !ports.firebase || !ports.mixpanel || !ports.clock) {
    Log("No analytics services or push messaging on this platform: no event is reported", LogColor::Yellow);
    return;
  }
  parts_ = std::make_unique<Parts>(ports);
}

void AnalyticsRun::Start() {
  if (parts_) parts_->firebase.Start();
}

void AnalyticsRun::AnalyticsEvents(std::string_view name, const AnalyticsParameters& parameters) {
  if (parts_) parts_->reporter.AnalyticsEvents(name, parameters);
}

void AnalyticsRun::OnHomeStarted() {
  if (parts_) parts_->session.OnHomeStarted();
}

void AnalyticsRun::OnTableJoined(GameMode mode, bool isRejoin) {
  if (parts_) parts_->session.OnTableJoined(mode, isRejoin);
}

void AnalyticsRun::OnOwnLeaveConfirmed(GameMode mode) {
  if (parts_) parts_->session.OnOwnLeaveConfirmed(mode);
}

}  // namespace tarvolo
