#pragma once
// The location check of every launch: the fine-location permission, a position from the location service, then the
// server's ban check, which either stops the app with a notice or lets it on to the login screen.
//
// One routine runs at a time; a restart ends the previous one. Automatic restarts (permission refused, service
// switched off, failed or timed out) wait a pause that doubles with each failure in a row, and a position of
// exactly 0, 0 or a ban check without an answer leaves a notice with a retry button.

#include <functional>
#include <memory>
#include <string_view>

#include "client/core/entry/BanCheck.h"
#include "client/core/entry/GPSLocationHost.h"
#include "client/core/platform/LocationPort.h"
#include "client/core/platform/PermissionsPort.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/TaskScheduler.h"

namespace tarvolo {

struct GPSLocationPorts {
  runtime::TaskScheduler& tasks;
  LocationPort& location;
  PermissionsPort& permissions;
  GPSLocationHost& host;
  BanCheckCall checkBan;
};

class GPSLocation {
 public:
  static constexpr std::string_view kPermissionNotice =
      "Location permission is required to play this game. Please enable location services in your device settings "
      "to continue.";
  static constexpr std::string_view kTimeoutToast = "Location service timeout. Restarting service";
  static constexpr std::string_view kUnableNotice = "Unable to determine location.";
  static constexpr std::string_view kBannedNotice =
      "This game is not available for play in your location. We regret any inconvenience caused.";
  static constexpr std::string_view kCheckFailedNotice = "Unable to check your location. Please try again.";
  static constexpr std::string_view kRetryButton = "Retry";

  enum class Stage { Idle, RequestingPermission, WaitingForService, ReadingFix, Checking, Banned, Allowed, Stalled };

  explicit GPSLocation(GPSLocationPorts ports);

  // Shows the loading view and starts the routine.
  void RequestLocationPermission();
  // Ends the running routine, if any, and starts a new one from its first step.
  void ReStartLocationSerivice();
  // Sends the ban check for the last position.
  void CheckIsBannedStateOrNot();

  Stage stage() const { return stage_; }
  // Automatic restarts since the last success or retry by the player.
  int failuresInARow() const { return failuresInARow_; }

  double userLat = 0.0;
  double userLon = 0.0;

 private:
  void StartLocationService();
  void CheckPermission();
  void CheckService();
  void WaitForService();
  void ReadFix();
  void OnBanCheck(const BanCheckReply& reply);
  void RestartAfterPause();
  // Stops with a notice whose button runs `retry`.
  void OfferRetry(std::string_view message, std::function<void()> retry);
  runtime::LifetimeToken RoutineToken() const { return routine_->Token(); }

  GPSLocationPorts ports_;
  runtime::Lifetime alive_;
  std::unique_ptr<runtime::Lifetime> routine_ = std::make_unique<runtime::Lifetime>();
  Stage stage_ = Stage::Idle;
  int maxWait_ = 0;
  int failuresInARow_ = 0;
};

}  // namespace tarvolo
