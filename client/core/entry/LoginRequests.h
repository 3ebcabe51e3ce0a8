#pragma once
// The fields of the login screen's REST calls, in the order they are sent.

#include <optional>
#include <string>

#include "common/wire/Enumerations.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

// What every sign-in call says about the device.
struct DeviceFields {
  std::string deviceId;
  std::string notificationId;
  std::string appVersion;
};

// Who signs in: by mobile number, e-mail address or, for a guest, the device; with the code once typed.
struct SignInFields {
  LoginType loginType = LoginType::MobileOtp;
  std::string mobile;
  std::string email;
  std::string verificationCode;
};

// A new account's name and picture, and the referral code when one was entered.
struct NewAccountFields {
  std::string name;
  int profileImageType = 0;
  long long profileImage = 0;
  std::string referralCode;
};

Json PreLoginRequest(const SignInFields& who, const DeviceFields& device);
Json PreRegisterRequest(const SignInFields& who, const NewAccountFields& account, const DeviceFields& device);
Json LoginRequest(const SignInFields& who, const DeviceFields& device);
Json RegisterRequest(const SignInFields& who, const NewAccountFields& account, const DeviceFields& device);
Json ProfileRequest(const std::string& accessToken, const std::string& deviceId);

}  // namespace tarvolo
