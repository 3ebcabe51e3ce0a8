/*
 * Reads single JSON values into C++ types and words the fault lines for those that do not fit. The
 * templates in the header walk the records and call ReadScalar for each plain value, then report a
 * refusal with the path to it.
 */
#include "common/wire/RecordDecoder.h"

#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

namespace tarvolo::record_decoding {
namespace {

// A whole number in [low, high], given as an integer or as a floating-point number without a fraction.
template <class T>
bool ReadWholeNumber(const Json& value, T& out) {
  constexpr auto low = std::numeric_limits<T>::min();
  constexpr auto high = std::numeric_limits<T>::max();
  // Must come before the signed case, because is_number_integer is true for unsigned numbers too.
  // Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(high)) return false;
    out = static_cast<T>(number);
    return true;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) return false;
    out = static_cast<T>(number);
    return true;
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // The range is [low, -low): both ends are powers of two, so exact as doubles, and 2^63 is no long.
    const double lowEnd = static_cast<double>(low);
    // For an int, 5.0 and 2147483647.0 are taken, while 5.5 and 2147483648.0 are refused. NaN
    // fails the first comparison, as it equals nothing.
    if (std::trunc(number) != number || number < lowEnd || number >= -lowEnd) return false;
    out = static_cast<T>(number);
    return true;
  }
  return false;
}

}  // namespace

// Follows the parents up to the root, then prints the chain backwards. An index gets brackets and
// no dot, so Players, 2 and Hand become Players[2].Hand. The parents are locals of the calling
// readers, so this must run before those return.
std::string Path::Text() const {
  std::vector<const Path*> chain;
  for (const Path* step = this; step != nullptr; step = step->parent) chain.push_back(step);
  std::string text;
  for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
    if ((*step)->index >= 0) {
      text += fmt::format("[{}]", (*step)->index);
    } else {
      if (!text.empty()) text += '.';
      text += (*step)->name;
    }
  }
  return text;
}

void ReportWrongKind(const Path& where, std::string_view expected, const Json& value, DecodeFaults& faults) {
  // The expected names must match those KindName gives. 3.5 for an int is then "a number that does
  // not fit", while a number in place of a text is just "a number".
  const bool numberDoesNotFit = value.is_number() && (expected == "int" || expected == "long" || expected == "float");
  faults.push_back(fmt::format("Decode: {} expects {} but holds {}; the default is kept", where.Text(), expected,
                  numberDoesNotFit ? "a number that does not fit" : std::string("a ") + value.type_name()));
}

void ReportUnreadableDocument(std::string_view record, std::string_view why, DecodeFaults& faults) {
  faults.push_back(fmt::format("Decode: no {} read because {}", record, why));
}

bool ReadScalar(const Json& value, int& out) { return ReadWholeNumber(value, out); }
bool ReadScalar(const Json& value, std::int64_t& out) { return ReadWholeNumber(value, out); }

bool ReadScalar(const Json& value, float& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // Converting a double beyond the float range is undefined, so 1e39 is refused first. Lost
  // precision is accepted.
  if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(number);
  return true;
}

// There is no conversion between kinds: 1 is not true, and "5" is not a number.
bool ReadScalar(const Json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool ReadScalar(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

}  // namespace tarvolo::record_decoding
