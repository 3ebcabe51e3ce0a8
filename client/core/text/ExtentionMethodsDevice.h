#pragma once
// The device the formatting operations read their culture and time zone from (internal to the text library).

#include <chrono>

#include "client/core/platform/DeviceFacts.h"

namespace tarvolo::ExtentionMethods::detail {

NumberFormat CurrentNumberFormat();
TimeFormat CurrentTimeFormat();
std::chrono::minutes UtcOffsetAt(std::chrono::sys_seconds instant);

}  // namespace tarvolo::ExtentionMethods::detail
