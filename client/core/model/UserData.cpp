#include "client/core/model/AccountRecords.h"
#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"

namespace tarvolo {

void UserData::SetUserData(GameManager& manager, GameData& data) const {
  manager.UserId(UserId);
  manager.UserName(Name);
  manager.MobileNumber(Mobile);
  manager.UserEmail(Email);
  manager.UserLoginType(static_cast<::tarvolo::LoginType>(LoginType));
  manager.profileImgType(static_cast<::tarvolo::ProfileImageType>(ProfileImageType));
  manager.profileImgIndex(ProfileImage);
  manager.Level = Level;
  // The stored amount is a float; the session's balance takes the exact 64-bit value.
  manager.UserChipsAmount(static_cast<double>(VCoins));
  data.userData.Content.VCoins = VCoins;
  manager.ReffrealCode = ReferralCode;
}

void UserData::SetAcessToken(GameManager& manager, std::string_view token) { manager.AccessToken(token); }

}  // namespace tarvolo
