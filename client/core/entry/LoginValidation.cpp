/*
 * Measures the mobile number and the code in decoded characters, not bytes, so a multi-byte
 * character counts once.
 */
#include "client/core/entry/LoginValidation.h"

#include "client/core/runtime/Utf8.h"
#include "client/core/ui/common/EmailAddress.h"

namespace tarvolo {

std::optional<std::string_view> CheckFiledValidationEmailNumber(LoginType loginType, std::string_view mobile,
                                                                std::string_view email) {
  // An empty field is tested before its format, so the player is asked to enter a value before
  // being told it is invalid.
  switch (loginType) {
    case LoginType::MobileOtp:
      if (mobile.empty()) return LoginTexts::kEnterMobile;
      // Nine characters fail and ten pass.
      if (runtime::DecodeUtf8(mobile).size() < kMobileNumberLength) return LoginTexts::kInvalidMobile;
      return std::nullopt;
    case LoginType::EmailOtp:
      if (email.empty()) return LoginTexts::kEnterEmail;
      if (!IsValidEmailAddress(email)) return LoginTexts::kInvalidEmail;
      return std::nullopt;
    case LoginType::Guest:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> SubmittedOtp(std::string_view input) {
  const std::u32string characters = runtime::DecodeUtf8(input);
  // For example, "12345" gives none, while "1234567" gives "123456".
  if (characters.size() < kOtpLength) return std::nullopt;
  return runtime::EncodeUtf8(std::u32string_view(characters).substr(0, kOtpLength));
}

}  // namespace tarvolo
