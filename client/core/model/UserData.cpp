/*
 * Spreads one user record over the session. Identity, login type, picture, level and referral code
 * go to the manager, while the balance goes to both the manager and the data.
 */
#include "client/core/model/UserData.h"

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"

namespace tarvolo {

void SetUserData(const UserData& user, GameManager& manager, GameData& data) {
  manager.UserId(user.UserId);
  manager.UserName(user.Name);
  manager.MobileNumber(user.Mobile);
  manager.UserEmail(user.Email);
  manager.UserLoginType(static_cast<LoginType>(user.LoginType));
  manager.profileImgType(static_cast<ProfileImageType>(user.ProfileImageType));
  manager.profileImgIndex(user.ProfileImage);
  manager.Level = user.Level;
  // The stored amount is a float; the session's balance takes the exact 64-bit value.
  manager.UserChipsAmount(static_cast<double>(user.VCoins));
  // Taken from the record and not read back from the manager, where a float would turn 16777217
  // into 16777216.
  data.userData.Content.VCoins = user.VCoins;
  manager.ReffrealCode = user.ReferralCode;
}

void SetAcessToken(GameManager& manager, std::string_view token) { manager.AccessToken(token); }

}  // namespace tarvolo
