/*
 * Holds the REST paths as compile-time constants, each under its own name and once more in the
 * array all, for code that has to go through them. None begins or ends with a slash, so the slash
 * between the base address and a path has to come from the address or from the code that joins
 * them.
 */
#pragma once
// The REST paths, relative to the selected server's base address.

#include <array>
#include <string_view>

namespace tarvolo {

// Adding a path takes three changes: the constant, its entry in all, and the array's size. An
// entry beyond the size does not compile, but a size larger than the list does, and leaves empty
// views at the end.
struct APIName {
  static constexpr std::string_view LoginURL = "auth/login";
  // Begins with the whole of LoginURL, as SignUpPreURL does with SignUpURL and Buy_In_App_Purchase
  // with InAppPurchaseURL, so paths must be told apart by full comparison and not by prefix.
  static constexpr std::string_view LoginPreURL = "auth/login/pre";
  static constexpr std::string_view SignUpURL = "auth/register";
  static constexpr std::string_view SignUpPreURL = "auth/register/pre";
  static constexpr std::string_view LogoutURL = "auth/logout";
  static constexpr std::string_view GetProfileURL = "users/profile";
  static constexpr std::string_view reportBug = "users/reportbug";
  static constexpr std::string_view checknetworkURL = "checknetwork";
  static constexpr std::string_view InAppPurchaseURL = "inapppurchases";
  static constexpr std::string_view Buy_In_App_Purchase = "inapppurchases/buy";
  static constexpr std::string_view UpdateProfile = "users/update/profile";
  static constexpr std::string_view GetSettings = "settings";
  static constexpr std::string_view GeolocationCheckBan = "geolocation/check-ban";
  static constexpr std::string_view EmailVerificationSendOTP = "verifications/email/send-otp";
  static constexpr std::string_view EmailVerificationVerifyOTP = "verifications/email/verify-otp";
  static constexpr std::string_view AadhaarVerificationSendOTP = "verifications/aadhaar/send-otp";
  static constexpr std::string_view AadhaarVerificationVerifyOTP = "verifications/aadhaar/verify-otp";
  static constexpr std::string_view ContactUs = "contact-us/store";
  static constexpr std::string_view BankAccountVerification = "verifications/bank-account/verify";
  static constexpr std::string_view PanAccountVerification = "verifications/pan/verify";

  // Every path, in declaration order.
  static constexpr std::array<std::string_view, 20> all = {
      LoginURL,
      LoginPreURL,
      SignUpURL,
      SignUpPreURL,
      LogoutURL,
      GetProfileURL,
      reportBug,
      checknetworkURL,
      InAppPurchaseURL,
      Buy_In_App_Purchase,
      UpdateProfile,
      GetSettings,
      GeolocationCheckBan,
      EmailVerificationSendOTP,
      EmailVerificationVerifyOTP,
      AadhaarVerificationSendOTP,
      AadhaarVerificationVerifyOTP,
      ContactUs,
      BankAccountVerification,
      PanAccountVerification,
  };
};

}  // namespace tarvolo
