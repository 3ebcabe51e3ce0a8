/*
 * Replaces secret values in JSON with asterisks before it is logged. Text that parses is masked as
 * a tree and written out again; text that does not parse goes through a regular expression. Both
 * ways know the same four member names, spelled out once in the array and once in the pattern, so
 * a new name has to go into both.
 */
#include "client/core/model/SecretMasking.h"

#include <array>
#include <regex>

namespace tarvolo {
namespace {

// The device id signs a guest in by itself, so it is as secret as a token.
constexpr std::array<std::string_view, 4> kSecretMembers = {"AccessToken", "VerificationCode", "DeviceId", "GuestId"};

bool IsSecretMember(std::string_view key) {
  for (const auto secret : kSecretMembers) {
    if (key == secret) return true;
  }
  return false;
}

void MaskInPlace(nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (auto member : value.items()) {
      if (IsSecretMember(member.key())) {
        // The value is replaced whatever its kind, so an object or list under a secret name
        // disappears whole instead of being walked into.
        member.value() = kMaskedSecret;
      } else {
        MaskInPlace(member.value());
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) MaskInPlace(element);
  }
}

}  // namespace

nlohmann::ordered_json MaskSecrets(nlohmann::ordered_json value) {
  MaskInPlace(value);
  return value;
}

std::string MaskSecretsInText(std::string_view text) {
  auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!parsed.is_discarded()) {
    // Invalid UTF-8 is written as the replacement character; the default handler would throw here.
    return MaskSecrets(std::move(parsed)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  // Group 1 keeps the name, the colon and the blanks. An escaped character is matched as a pair,
  // so a \" inside the value does not end the match early.
  static const std::regex quotedSecret(R"re(("(?:AccessToken|VerificationCode|DeviceId|GuestId)"\s*:\s*)"(?:[^"\\]|\\.)*")re");
  return std::regex_replace(std::string{text}, quotedSecret, "$1\"" + std::string{kMaskedSecret} + "\"");
}

}  // namespace tarvolo
