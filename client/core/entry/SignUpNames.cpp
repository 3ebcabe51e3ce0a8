/*
 * Joins a prefix chosen by login type to a number from the caller's draw: Guest with a draw of
 * 123456 gives "Guest123456".
 */
#include "client/core/entry/SignUpNames.h"

#include <string_view>

namespace tarvolo {
namespace {

std::optional<std::string_view> Prefix(LoginType loginType) {
  switch (loginType) {
    case LoginType::Guest:
      return "Guest";
    case LoginType::MobileOtp:
      return "PlayerM";
    case LoginType::EmailOtp:
      return "PlayerE";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GeneratedUserName(LoginType loginType, const RandomRange& draw) {
  const auto prefix = Prefix(loginType);
  // Checked before the draw, so a type without a prefix uses up no number.
  if (!prefix) return std::nullopt;
  return std::string(*prefix) + std::to_string(draw(kGeneratedNameFirstNumber, kGeneratedNameEndNumber));
}

}  // namespace tarvolo
