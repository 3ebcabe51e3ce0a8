#pragma once
// The login form's checks, each answering with the toast the player sees, or nothing when the input passes.

#include <optional>
#include <string>
#include <string_view>

#include "common/wire/Enumerations.h"

namespace tarvolo {

struct LoginTexts {
  static constexpr std::string_view kEnterMobile = "Please enter mobile number.";
  static constexpr std::string_view kInvalidMobile = "Please enter valid mobile number.";
  static constexpr std::string_view kEnterEmail = "Please enter email number.";
  static constexpr std::string_view kInvalidEmail = "Please enter valid email.";
  static constexpr std::string_view kInvalidOtp = "Please fill valid OTP.";
};

inline constexpr std::size_t kMobileNumberLength = 10;
inline constexpr std::size_t kOtpLength = 6;

// The mobile number for a mobile login, the e-mail address for an e-mail login; any other login needs neither.
std::optional<std::string_view> CheckFiledValidationEmailNumber(LoginType loginType, std::string_view mobile,
                                                                std::string_view email);

// The code to send: the first six characters of the input; none (and the toast kInvalidOtp) when it has fewer.
std::optional<std::string> SubmittedOtp(std::string_view input);

}  // namespace tarvolo
