#pragma once
// The standard "N" number format: grouped whole digits, then a fixed number of decimals, in a device's number
// format. Digits are rounded half away from zero on the value's exact decimal expansion.

#include <cstdint>
#include <string>

#include "client/core/platform/DeviceFacts.h"

namespace tarvolo {

std::string FormatNumber(double value, int decimals, const NumberFormat& format);
std::string FormatNumber(std::int64_t value, const NumberFormat& format);

}  // namespace tarvolo
