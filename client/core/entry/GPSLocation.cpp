/*
 * Runs the location check as a chain of steps: permission, service, position, ban check. Waits are
 * scheduled tasks in real time, tied to the current routine, so control returns to the scheduler
 * between steps. A failure before the position is read restarts the chain after a pause, whereas a
 * zero position or an unusable ban answer stops it until the player presses the button.
 */
#include "client/core/entry/GPSLocation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "client/core/entry/EntryTimings.h"

namespace tarvolo {

using runtime::TimeKind;

GPSLocation::GPSLocation(GPSLocationPorts ports) : ports_(std::move(ports)) {}

void GPSLocation::RequestLocationPermission() {
  ports_.host.setLoadingView(true);
  StartLocationService();
}

void GPSLocation::ReStartLocationSerivice() { StartLocationService(); }

void GPSLocation::StartLocationService() {
  // Replacing the lifetime ends the old routine: its pending waits and a late ban reply no longer
  // count.
  routine_ = std::make_unique<runtime::Lifetime>();
  CheckPermission();
}

void GPSLocation::CheckPermission() {
  stage_ = Stage::RequestingPermission;
  if (ports_.permissions.HasPermission(Permission::FineLocation)) {
    CheckService();
    return;
  }
  ports_.permissions.RequestPermission(Permission::FineLocation);
  ports_.tasks.After(
      RoutineToken(), EntryTimings::kPermissionAnswerWait,
      [this] {
        // The request's answer is not delivered here, so the permission is simply looked at again
        // after the wait.
        if (ports_.permissions.HasPermission(Permission::FineLocation)) {
          CheckService();
          return;
        }
        ports_.host.SetNoticeMessage(kPermissionNotice);
        RestartAfterPause();
      },
      TimeKind::Real);
}

void GPSLocation::CheckService() {
  if (!ports_.location.IsEnabledByUser()) {
    ports_.host.SetNoticeMessage(kPermissionNotice);
    RestartAfterPause();
    return;
  }
  stage_ = Stage::WaitingForService;
  ports_.location.Start();
  // Refilled for each start of the service. Every poll takes one off, so 20 polls of 1 s give a
  // service that keeps initializing about 20 s before the timeout.
  maxWait_ = EntryTimings::kServiceStatusPolls;
  WaitForService();
}

void GPSLocation::WaitForService() {
  if (ports_.location.Status() == LocationServiceStatus::Initializing && maxWait_ > 0) {
    ports_.tasks.After(
        RoutineToken(), EntryTimings::kServiceStatusPoll,
        [this] {
          --maxWait_;
          WaitForService();
        },
        TimeKind::Real);
    return;
  }
  if (maxWait_ < 1) {
    ports_.host.showToast(kTimeoutToast, EntryTimings::kMessageToast);
    ports_.location.Stop();
    RestartAfterPause();
    return;
  }
  if (ports_.location.Status() == LocationServiceStatus::Failed) {
    ports_.host.SetNoticeMessage(kUnableNotice);
    ports_.location.Stop();
    RestartAfterPause();
    return;
  }
  ReadFix();
}

void GPSLocation::ReadFix() {
  stage_ = Stage::ReadingFix;
  const LocationFix fix = ports_.location.LastFix();
  ports_.location.Stop();
  userLat = fix.latitude;
  userLon = fix.longitude;
  if (userLat == 0.0 && userLon == 0.0) {
    // This retry starts from the permission step, because there is no position to check.
    OfferRetry(kUnableNotice, [this] { StartLocationService(); });
    return;
  }
  CheckIsBannedStateOrNot();
}

void GPSLocation::CheckIsBannedStateOrNot() {
  stage_ = Stage::Checking;
  // The reply is dropped if a restart has replaced the routine that sent the request.
  ports_.checkBan(LocationFix{userLat, userLon}, [this, routine = RoutineToken()](const BanCheckReply& reply) {
    if (routine.Alive()) OnBanCheck(reply);
  });
}

void GPSLocation::OnBanCheck(const BanCheckReply& reply) {
  switch (DecideBanCheck(reply)) {
    case BanCheckDecision::Allowed:
      stage_ = Stage::Allowed;
      failuresInARow_ = 0;
      ports_.host.SetOffNoticeMessage();
      ports_.host.LoadLoginScene();
      return;
    case BanCheckDecision::Banned:
      stage_ = Stage::Banned;
      ports_.host.SetNoticeMessage(kBannedNotice);
      return;
    case BanCheckDecision::Retry:
      // Only the request is repeated, with the position still held in userLat and userLon.
      OfferRetry(kCheckFailedNotice, [this] { CheckIsBannedStateOrNot(); });
      return;
    case BanCheckDecision::Nothing:
      stage_ = Stage::Idle;
      return;
  }
}

// The pause is 1 s after the first failure, then 2, 4, 8 and 16 s; the sixth would give 32 s and
// is cut to 30 s.
void GPSLocation::RestartAfterPause() {
  ++failuresInARow_;
  // Bounds the shift below, which would otherwise grow with the failure count and overflow.
  const int doublings = std::min(failuresInARow_ - 1, 16);
  const runtime::Duration doubled = EntryTimings::kFirstRestartPause * (std::int64_t{1} << doublings);
  const runtime::Duration pause = std::min(doubled, EntryTimings::kLongestRestartPause);
  ports_.tasks.After(
      RoutineToken(), pause, [this] { StartLocationService(); }, TimeKind::Real);
}

void GPSLocation::OfferRetry(std::string_view message, std::function<void()> retry) {
  stage_ = Stage::Stalled;
  ports_.host.setLoadingView(false);
  ports_.host.SetNoticeMessage(message, kRetryButton, [this, alive = alive_.Token(), retry = std::move(retry)] {
    // The retry moves the stage on from Stalled, so a second press of the same button does
    // nothing.
    if (!alive.Alive() || stage_ != Stage::Stalled) return;
    failuresInARow_ = 0;
    ports_.host.SetOffNoticeMessage();
    ports_.host.setLoadingView(true);
    retry();
  });
}

}  // namespace tarvolo
