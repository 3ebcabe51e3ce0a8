#include "client/core/text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace tarvolo {
namespace {

// Enough fraction digits to write every float and every double of the amounts shown here exactly.
constexpr int kExactFractionDigits = 60;

std::string Grouped(std::string_view digits, const NumberFormat& format) {
  if (format.groupSize <= 0) return std::string{digits};
  const auto groupSize = static_cast<std::size_t>(format.groupSize);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % groupSize == 0) grouped += format.groupSeparator;
    grouped += digits[i];
  }
  return grouped;
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatNumber(double value, int decimals, const NumberFormat& format) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  decimals = std::clamp(decimals, 0, kExactFractionDigits - 1);
  const std::string exact = fmt::format("{:.{}f}", std::fabs(value), kExactFractionDigits);
  const std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
  if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') IncrementDigits(digits);

  const std::size_t wholeCount = digits.size() - static_cast<std::size_t>(decimals);
  std::string text = Grouped(std::string_view{digits}.substr(0, wholeCount), format);
  if (decimals > 0) text += format.decimalSeparator + digits.substr(wholeCount);
  const bool isZero = digits.find_first_not_of('0') == std::string::npos;
  return (value < 0 && !isZero) ? "-" + text : text;
}

std::string FormatNumber(std::int64_t value, const NumberFormat& format) {
  const auto bits = static_cast<std::uint64_t>(value);
  const std::uint64_t magnitude = value < 0 ? 0u - bits : bits;
  const std::string digits = fmt::format("{}", magnitude);
  const std::string text = Grouped(digits, format);
  return value < 0 ? "-" + text : text;
}

}  // namespace tarvolo
