/*
 * Derives usage events from timestamps kept in the session, so the decisions carry over between
 * calls. Opening the home screen and joining a table each compare their own stored moment with
 * now. A join opens a table session by writing its start, and a confirmed leave closes it by
 * clearing that start.
 */
#include "client/core/entry/SessionAnalytics.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "client/core/entry/UtcTimestamp.h"
#include "client/core/model/Log.h"

namespace tarvolo {

void SessionAnalytics::OnHomeStarted() {
  const UtcTime now = ports_.clock.UtcNow();
  const auto stored = ReadUtcTimestamp(ports_.session.LastGameOpenDate());
  // A missing or unreadable date counts as a first open. A stored date on the same or a later day
  // reports nothing.
  if (stored && !IsEarlierDay(*stored, now)) return;
  ports_.session.LastGameOpenDate(UtcTimestampText(now));
  ports_.reporter.AnalyticsEvents(AnalyticsEvents::daily_active_user);
}

void SessionAnalytics::OnTableJoined(GameMode mode, bool isRejoin) {
  const UtcTime now = ports_.clock.UtcNow();
  ports_.session.GameSessionStartTime(UtcTimestampText(now));
  // A rejoin has already restarted the clock above, so the length counts from the rejoin.
  if (isRejoin) return;
  if (const auto start = AnalyticsEvents::SessionStart(mode)) ports_.reporter.AnalyticsEvents(*start);
  RunRetentionCheck(now);
}

void SessionAnalytics::RunRetentionCheck(UtcTime now) {
  const auto stored = ReadUtcTimestamp(ports_.session.LastPlayGameDate());
  // The first play only sets the baseline; retention needs an earlier day to compare with.
  if (!stored) {
    ports_.session.LastPlayGameDate(UtcTimestampText(now));
    return;
  }
  if (!IsEarlierDay(*stored, now)) return;
  ports_.session.LastPlayGameDate(UtcTimestampText(now));
  ports_.reporter.AnalyticsEvents(AnalyticsEvents::user_retained);
}

void SessionAnalytics::OnOwnLeaveConfirmed(GameMode mode) {
  // An empty start means no session is open, which makes a repeated confirmation harmless.
  if (ports_.session.GameSessionStartTime().empty()) return;
  if (const auto exit = AnalyticsEvents::SessionExit(mode)) ports_.reporter.AnalyticsEvents(*exit);
  ports_.session.GameSessionEndTime(UtcTimestampText(ports_.clock.UtcNow()));
  ReportScreenView(mode);
  // Cleared last, because ReportScreenView still reads it.
  ports_.session.GameSessionStartTime("");
}

void SessionAnalytics::ReportScreenView(GameMode mode) {
  const auto start = ReadUtcTimestamp(ports_.session.GameSessionStartTime());
  const auto end = ReadUtcTimestamp(ports_.session.GameSessionEndTime());
  if (!start || !end) return;
  if (*end < *start) {
    Log("Table session ends before it starts: no duration reported");
    return;
  }
  const auto event = AnalyticsEvents::ScreenViewsEntry(mode);
  if (!event) return;
  // Rounds down: 119 seconds give 1 minute.
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(*end - *start).count();
  ports_.reporter.AnalyticsEvents(*event,
                                  {{std::string(AnalyticsEvents::Duration), static_cast<std::int32_t>(minutes)}});
}

bool SessionAnalytics::IsEarlierDay(UtcTime stored, UtcTime now) const {
  // Compares days, not elapsed time: 23:59 and 00:01 local time count as different days.
  return LocalDay(stored, ports_.device) < LocalDay(now, ports_.device);
}

}  // namespace tarvolo
