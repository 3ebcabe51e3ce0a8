#pragma once
// Stored moments as UTC timestamps ("2026-03-14T09:05:30Z"), the same on every device whatever its locale, and the
// local calendar day of such a moment.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/WallClock.h"

namespace tarvolo {

// To the second, rounded down.
std::string UtcTimestampText(UtcTime moment);
// The moment of a stored timestamp; none for an empty or unreadable text.
std::optional<UtcTime> ReadUtcTimestamp(std::string_view text);
// The calendar day the moment falls on in the device's time zone.
std::chrono::sys_days LocalDay(UtcTime moment, const DeviceFacts& device);

}  // namespace tarvolo
