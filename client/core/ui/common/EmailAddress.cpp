/*
 * Checks an address against one regular expression.
 */
#include "client/core/ui/common/EmailAddress.h"

#include <regex>
#include <string>

namespace tarvolo {

bool IsValidEmailAddress(std::string_view address) {
  // Static, so the expression is compiled once, at the first call.
  static const std::regex kExpression(
      R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)");
  if (address.empty()) return false;
  return std::regex_match(address.begin(), address.end(), kExpression);
}

}  // namespace tarvolo
