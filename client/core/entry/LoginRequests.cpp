/*
 * Builds the JSON bodies of the sign-in calls from shared helpers. The two preliminary requests
 * carry the address alone, while login and registration also carry the proof of identity: the code
 * or, for a guest, the device. The registration pair starts from the same account fields, so a
 * change in NewAccountStart reaches both.
 */
#include "client/core/entry/LoginRequests.h"

#include "client/core/model/GameManager.h"

namespace tarvolo {
namespace {

void AddDevice(Json& request, const DeviceFields& device) {
  request["DeviceType"] = GameManager::DeviceType;
  request["DeviceId"] = device.deviceId;
  request["NotificationId"] = device.notificationId;
  request["AppVersion"] = device.appVersion;
}

// Adds at most one address, chosen by the login type and not by which field is filled. A guest
// gets neither, so a guest's preliminary request identifies the player by the device fields only.
void AddAddress(Json& request, const SignInFields& who) {
  if (who.loginType == LoginType::MobileOtp) request["Mobile"] = who.mobile;
  if (who.loginType == LoginType::EmailOtp) request["Email"] = who.email;
}

// The guest's device, or the address with the code.
void AddCredentials(Json& request, const SignInFields& who, const DeviceFields& device) {
  // GuestId repeats the value that AddDevice has already put in DeviceId; no address or code
  // follows.
  if (who.loginType == LoginType::Guest) {
    request["GuestId"] = device.deviceId;
    return;
  }
  AddAddress(request, who);
  if (who.loginType == LoginType::MobileOtp || who.loginType == LoginType::EmailOtp)
    request["VerificationCode"] = who.verificationCode;
}

// Common start of both registration bodies; the caller then adds the address or the full
// credentials.
Json NewAccountStart(const SignInFields& who, const NewAccountFields& account, const DeviceFields& device) {
  Json request = Json::object();
  request["LoginType"] = static_cast<int>(who.loginType);
  request["Name"] = account.name;
  request["ProfileImageType"] = account.profileImageType;
  request["ProfileImage"] = account.profileImage;
  AddDevice(request, device);
  // Left out entirely when empty, so the server never receives a blank code.
  if (!account.referralCode.empty()) request["ReferralCode"] = account.referralCode;
  return request;
}

}  // namespace

Json PreLoginRequest(const SignInFields& who, const DeviceFields& device) {
  Json request = Json::object();
  request["LoginType"] = static_cast<int>(who.loginType);
  AddDevice(request, device);
  AddAddress(request, who);
  return request;
}

Json PreRegisterRequest(const SignInFields& who, const NewAccountFields& account, const DeviceFields& device) {
  Json request = NewAccountStart(who, account, device);
  AddAddress(request, who);
  return request;
}

// Differs from PreLoginRequest only in its last step, which adds the code or the guest's id.
Json LoginRequest(const SignInFields& who, const DeviceFields& device) {
  Json request = Json::object();
  request["LoginType"] = static_cast<int>(who.loginType);
  AddDevice(request, device);
  AddCredentials(request, who, device);
  return request;
}

Json RegisterRequest(const SignInFields& who, const NewAccountFields& account, const DeviceFields& device) {
  Json request = NewAccountStart(who, account, device);
  AddCredentials(request, who, device);
  return request;
}

// Identifies the player by access token, so it needs no login type or address, and of the device
// fields it sends just the id.
Json ProfileRequest(const std::string& accessToken, const std::string& deviceId) {
  Json request = Json::object();
  request["AccessToken"] = accessToken;
  request["DeviceId"] = deviceId;
  return request;
}

}  // namespace tarvolo
