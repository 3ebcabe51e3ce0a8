/*
 * Reduces a version text to a plain decimal number and parses that as a float.
 */
#include <charconv>
#include <string>
#include <system_error>

#include "client/core/model/ExtentionMethods.h"

namespace tarvolo::ExtentionMethods {

float ConvertToNum(std::string_view version) {
  // The leading zero gives the parser a digit even when the text has none: "" parses as 0, ".5" as
  // "0.5", "1.2.3" as "01.23".
  std::string number = "0";
  bool pointKept = false;
  for (const char c : version) {
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !pointKept) {
      number += c;
      pointKept = true;
    }
  }
  float value = 0.0F;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc{} || end != number.data() + number.size()) {
    Log("Convert To Num Failed : " + std::string{version});
    return 0.0F;
  }
  return value;
}

}  // namespace tarvolo::ExtentionMethods
