/*
 * Turns single plain values into JSON for the header's templates, which walk the records.
 */
#include "common/wire/RecordEncoder.h"

#include <charconv>

namespace tarvolo::record_encoding {

Json WriteScalar(int value) { return value; }
Json WriteScalar(std::int64_t value) { return value; }

Json WriteScalar(float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = static_cast<double>(value);
  // Reads the short text back as a double; widening 0.1f directly would print as
  // 0.10000000149011612.
  std::from_chars(buffer, written.ptr, widened);
  return widened;
}

Json WriteScalar(bool value) { return value; }
Json WriteScalar(const std::string& value) { return value; }

}  // namespace tarvolo::record_encoding
