#pragma once
// Reads an ISO 8601 date and time: "2026-12-22", "2026-12-22T21:07", "2026-12-22 21:07:24.5Z",
// "2026-12-22T21:07:24+05:30". A text without an offset is taken as UTC.

#include <chrono>
#include <optional>
#include <string_view>

namespace tarvolo {

std::optional<std::chrono::sys_time<std::chrono::milliseconds>> ParseIsoDateTime(std::string_view text);

}  // namespace tarvolo
