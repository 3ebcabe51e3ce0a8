/*
 * Picks the event name that belongs to a game mode. The three public lookups pass their own set of
 * names to ByMode, which chooses by the mode.
 */
#include "client/core/entry/AnalyticsEvents.h"

namespace tarvolo {
namespace {

std::optional<std::string_view> ByMode(GameMode mode, std::string_view tv3, std::string_view tv4,
                                       std::string_view tvj) {
  switch (mode) {
    case GameMode::Tv3:
      return tv3;
    case GameMode::Tv4:
      return tv4;
    case GameMode::TvJ:
      return tvj;
  }
  // Reached when the mode holds a value outside the three cases, so callers must be ready for no
  // name.
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> AnalyticsEvents::SessionStart(GameMode mode) {
  return ByMode(mode, TV3_session_start, TV4_session_start, TVJ_session_start);
}

std::optional<std::string_view> AnalyticsEvents::SessionExit(GameMode mode) {
  return ByMode(mode, TV3_session_exit, TV4_session_exit, TVJ_session_exit);
}

std::optional<std::string_view> AnalyticsEvents::ScreenViewsEntry(GameMode mode) {
  return ByMode(mode, TV3_screenviews_entry, TV4_screenviews_entry, TVJ_screenviews_entry);
}

}  // namespace tarvolo
