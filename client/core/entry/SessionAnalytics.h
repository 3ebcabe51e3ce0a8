#pragma once
// The analytics of daily use and of table sessions: a daily-open event once per calendar day, retention once on
// each later day a table is joined, and the start, end and length of every table session per variant. Moments are
// kept as UTC timestamps and compared by the device's calendar days.

#include "client/core/entry/AnalyticsReporter.h"
#include "client/core/model/GameManager.h"
#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/WallClock.h"
#include "common/wire/Enumerations.h"

namespace tarvolo {

struct SessionAnalyticsPorts {
  AnalyticsReporter& reporter;
  // Keeps "LastGameOpenDate", "LastPlayGameDate", "GameSessionStartTime" and "GameSessionEndTime".
  GameManager& session;
  const WallClock& clock;
  // The time zone that decides calendar days.
  const DeviceFacts& device;
};

class SessionAnalytics {
 public:
  explicit SessionAnalytics(SessionAnalyticsPorts ports) : ports_(ports) {}

  // The home screen started: "daily_active_user" on the first start of a calendar day.
  void OnHomeStarted();
  // A join of a table was answered 200. The session's clock starts; a first join (not a rejoin) also reports the
  // variant's session start and runs the retention check.
  void OnTableJoined(GameMode mode, bool isRejoin);
  // The player's own leave was confirmed (the leave reply, or the server's leave push naming the player). The
  // first confirmation of a session reports the variant's session exit and its length in whole minutes; a second
  // confirmation of the same leave reports nothing.
  void OnOwnLeaveConfirmed(GameMode mode);

 private:
  void RunRetentionCheck(UtcTime now);
  void ReportScreenView(GameMode mode);
  // Whether `stored` falls on an earlier calendar day than `now`.
  bool IsEarlierDay(UtcTime stored, UtcTime now) const;

  SessionAnalyticsPorts ports_;
};

}  // namespace tarvolo
