#pragma once
// The product events the client reports, each named as its field, and the value types their parameters may carry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/wire/Enumerations.h"

namespace tarvolo {

struct AnalyticsEvents {
  static constexpr std::string_view first_screen_view = "first_screen_view";
  static constexpr std::string_view login = "login";
  static constexpr std::string_view sign_up = "sign_up";
  static constexpr std::string_view otp_sent = "otp_sent";
  static constexpr std::string_view otp_verified = "otp_verified";
  static constexpr std::string_view daily_active_user = "daily_active_user";
  static constexpr std::string_view user_retained = "user_retained";
  static constexpr std::string_view TV3_session_start = "TV3_session_start";
  static constexpr std::string_view TV4_session_start = "TV4_session_start";
  static constexpr std::string_view TVJ_session_start = "TVJ_session_start";
  static constexpr std::string_view TV3_session_exit = "TV3_session_exit";
  static constexpr std::string_view TV4_session_exit = "TV4_session_exit";
  static constexpr std::string_view TVJ_session_exit = "TVJ_session_exit";
  static constexpr std::string_view TV3_screenviews_entry = "TV3_screenviews_entry";
  static constexpr std::string_view TV4_screenviews_entry = "TV4_screenviews_entry";
  static constexpr std::string_view TVJ_screenviews_entry = "TVJ_screenviews_entry";

  // The variant's events; none for a mode outside the three variants.
  static std::optional<std::string_view> SessionStart(GameMode mode);
  static std::optional<std::string_view> SessionExit(GameMode mode);
  static std::optional<std::string_view> ScreenViewsEntry(GameMode mode);

  // The screen-view event's parameter: the session's length in whole minutes.
  static constexpr std::string_view Duration = "Duration";
};

// A value of a type neither sink takes (a list, a record), carried with its text.
struct AnalyticsOtherValue {
  std::string text;
  bool operator==(const AnalyticsOtherValue&) const = default;
};

// No value (std::monostate), or a value of one of the types the sinks tell apart.
using AnalyticsValue =
    std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, double, bool, AnalyticsOtherValue>;

struct AnalyticsParameter {
  std::string key;
  AnalyticsValue value;
};

// In the order written; empty means none.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace tarvolo
