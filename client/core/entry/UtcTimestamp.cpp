/*
 * Turns moments into timestamp text and back, and finds the calendar day they fall on for the
 * device, with chrono arithmetic throughout.
 */
#include "client/core/entry/UtcTimestamp.h"

#include <fmt/format.h>

#include "client/core/text/UtcTimeText.h"

namespace tarvolo {

using namespace std::chrono;

std::string UtcTimestampText(UtcTime moment) {
  // floor rounds towards the past even before 1970, so `second - day` below is never negative.
  const auto second = floor<seconds>(moment);
  const sys_days day = floor<days>(second);
  const year_month_day date{day};
  const hh_mm_ss clock{second - day};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                     clock.minutes().count(), clock.seconds().count());
}

std::optional<UtcTime> ReadUtcTimestamp(std::string_view text) {
  const auto parsed = ParseIsoDateTime(text);
  if (!parsed) return std::nullopt;
  return time_point_cast<microseconds>(*parsed);
}

sys_days LocalDay(UtcTime moment, const DeviceFacts& device) {
  const auto second = floor<seconds>(moment);
  // The offset is added before cutting to days: 20:00 UTC at +5:30 is 01:30 local time, which
  // belongs to the next day.
  return floor<days>(second + device.UtcOffsetAt(second));
}

}  // namespace tarvolo
