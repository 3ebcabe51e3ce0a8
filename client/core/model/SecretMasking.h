#pragma once
// Log lines never show an access token, a one-time code or the device id (which alone signs a guest in): the
// values of the members "AccessToken", "VerificationCode", "DeviceId" and "GuestId", at any depth, are written as
// asterisks.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tarvolo {

inline constexpr std::string_view kMaskedSecret = "********";

// A copy of the value with every secret member's value replaced by asterisks.
nlohmann::ordered_json MaskSecrets(nlohmann::ordered_json value);

// The same for JSON text (e.g. a reply body); text that is not JSON has its quoted secret values masked in place.
std::string MaskSecretsInText(std::string_view text);

}  // namespace tarvolo
