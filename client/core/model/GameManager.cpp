/*
 * Serves the client's preferences from storage and plays sound effects if one of those preferences
 * allows it. Getters and setters hold no copy of a preference: each call goes to the encryptor
 * under a fixed key, or to the plain settings for the table colour. Flags are stored as 1 or 0 and
 * enumerations as their numbers. The chip amount is also mirrored into the session data, so its
 * setter changes two places.
 */
#include "client/core/model/GameManager.h"

#include <cmath>

#include "client/core/model/GameData.h"
#include "client/core/model/Log.h"

namespace tarvolo {
namespace {

// The user id reported before one is stored, and the one a reset writes.
constexpr int kDefaultUserId = -1;
// Returned until a token is stored. It is not empty, so an empty check does not reveal a missing
// token.
constexpr std::string_view kDefaultNotificationToken = "_NotificationID_";

}  // namespace

// Only the reference to `data` is kept here and nothing is read through it, which is why the data
// may be constructed later. The log path is taken from the device once.
GameManager::GameManager(GameManagerPorts ports, GameData& data)
    : logFilePath(ports.device.PersistentDataPath() + "/logfile.txt"), ports_(std::move(ports)), data_(data) {}

// A model "M1" with the identifier "42" gives "M1_42".
std::string GameManager::DeviceId() const {
  return ports_.device.DeviceModel() + "_" + ports_.device.DeviceUniqueIdentifier();
}

std::string GameManager::AppVersion() const { return ports_.device.AppVersion(); }
std::string GameManager::PrivacyPolicyURL() const { return ports_.operatorSiteUrl + "privacy-policy/"; }
std::string GameManager::TermsConditionURL() const { return ports_.operatorSiteUrl + "terms-conditions/"; }

void GameManager::PlaySFXSound(std::string_view clip, float volume) {
  // The clip is checked before the sound preference, so a missing clip is logged even while
  // effects are switched off.
  if (ports_.audio == nullptr || !ports_.audio->HasClip(clip)) {
    Log("Audioclip null");
    return;
  }
  if (isSfxEffects()) ports_.audio->PlayOnce(clip, volume);
}

bool GameManager::GetFlag(std::string_view name, bool fallback) const {
  // The fallback counts only when nothing is stored under the name. A stored 1 reads as true and
  // any other number as false.
  return ports_.encryptor.GetInt(name, fallback ? 1 : 0) == 1;
}

void GameManager::SetFlag(std::string_view name, bool value) { ports_.encryptor.SetInt(name, value ? 1 : 0); }

bool GameManager::isLogin() const { return GetFlag("isLogin", false); }
void GameManager::isLogin(bool value) { SetFlag("isLogin", value); }

int GameManager::UserId() const { return ports_.encryptor.GetInt("UserId", kDefaultUserId); }
void GameManager::UserId(int value) { ports_.encryptor.SetInt("UserId", value); }

LoginType GameManager::UserLoginType() const {
  // The login type is saved by number, so renumbering the enumerators would change the meaning of
  // values already stored. With nothing stored, the result is the enumerator numbered 0.
  return static_cast<::tarvolo::LoginType>(ports_.encryptor.GetInt("UserLoginType", 0));
}
void GameManager::UserLoginType(::tarvolo::LoginType value) {
  ports_.encryptor.SetInt("UserLoginType", static_cast<int>(value));
}

std::string GameManager::UserName() const { return ports_.encryptor.GetString("UserName", ""); }
void GameManager::UserName(std::string_view value) { ports_.encryptor.SetString("UserName", value); }

std::string GameManager::PlayerName() const { return ports_.encryptor.GetString("PlayerName", ""); }
void GameManager::PlayerName(std::string_view value) { ports_.encryptor.SetString("PlayerName", value); }

std::string GameManager::UserSocialId() const { return ports_.encryptor.GetString("UserSocialId", ""); }
void GameManager::UserSocialId(std::string_view value) { ports_.encryptor.SetString("UserSocialId", value); }

std::string GameManager::UserEmail() const { return ports_.encryptor.GetString("UserEmail", ""); }
void GameManager::UserEmail(std::string_view value) { ports_.encryptor.SetString("UserEmail", value); }

std::string GameManager::MobileNumber() const { return ports_.encryptor.GetString("MobileNumber", ""); }
void GameManager::MobileNumber(std::string_view value) { ports_.encryptor.SetString("MobileNumber", value); }

std::string GameManager::AccessToken() const { return ports_.encryptor.GetString("AccessToken", ""); }
void GameManager::AccessToken(std::string_view value) { ports_.encryptor.SetString("AccessToken", value); }

ProfileImageType GameManager::profileImgType() const {
  // As with the login type, the numbers of the enumerators are part of the stored format and must
  // stay as they are.
  return static_cast<ProfileImageType>(ports_.encryptor.GetInt("profileImgType", 0));
}
void GameManager::profileImgType(ProfileImageType value) {
  ports_.encryptor.SetInt("profileImgType", static_cast<int>(value));
}

std::int64_t GameManager::profileImgIndex() const { return ports_.encryptor.GetLong("profileImgIndex", 0.0f); }
void GameManager::profileImgIndex(std::int64_t value) {
  // The index passes through a float, which holds whole numbers exactly only up to 2^24: 16777217
  // would be passed on as 16777216.
  ports_.encryptor.SetLong("profileImgIndex", static_cast<float>(value));
}

double GameManager::UserChipsAmount() const { return ports_.encryptor.GetFloat("UserChipsAmount", 0.0f); }
void GameManager::UserChipsAmount(double value) {
  // The stored amount is rounded to a float, while the session balance is cut from the full
  // double. An amount of 16777217.5 is stored as 16777218, but VCoins becomes 16777217. The
  // session data must exist by this call.
  ports_.encryptor.SetFloat("UserChipsAmount", static_cast<float>(value));
  data_.userData.Content.VCoins = static_cast<std::int64_t>(std::trunc(value));
}

std::string GameManager::NotificationToken() const {
  // The key's spelling is part of the stored format and must match the setter's; changing it would
  // leave saved tokens unread.
  return ports_.encryptor.GetString("NotificationTocken", kDefaultNotificationToken);
}
void GameManager::NotificationToken(std::string_view value) {
  ports_.encryptor.SetString("NotificationTocken", value);
}

bool GameManager::SmsPermisssion() const { return GetFlag("SmsPermisssion", false); }
void GameManager::SmsPermisssion(bool value) { SetFlag("SmsPermisssion", value); }

// This flag, the music and the sound effects count as on until a value is stored, unlike the login
// and permission flags, which start off.
bool GameManager::isSmsOn() const { return GetFlag("isSmsOn", true); }
void GameManager::isSmsOn(bool value) { SetFlag("isSmsOn", value); }

bool GameManager::isBGMusic() const { return GetFlag("isBGMusic", true); }
void GameManager::isBGMusic(bool value) { SetFlag("isBGMusic", value); }

bool GameManager::isSfxEffects() const { return GetFlag("isSfxEffects", true); }
void GameManager::isSfxEffects(bool value) { SetFlag("isSfxEffects", value); }

// The dates and session times are kept as the text the caller passes; nothing here parses them or
// checks their format.
std::string GameManager::LastGameOpenDate() const { return ports_.encryptor.GetString("LastGameOpenDate", ""); }
void GameManager::LastGameOpenDate(std::string_view value) { ports_.encryptor.SetString("LastGameOpenDate", value); }

std::string GameManager::LastPlayGameDate() const { return ports_.encryptor.GetString("LastPlayGameDate", ""); }
void GameManager::LastPlayGameDate(std::string_view value) { ports_.encryptor.SetString("LastPlayGameDate", value); }

std::string GameManager::GameSessionStartTime() const {
  return ports_.encryptor.GetString("GameSessionStartTime", "");
}
void GameManager::GameSessionStartTime(std::string_view value) {
  ports_.encryptor.SetString("GameSessionStartTime", value);
}

std::string GameManager::GameSessionEndTime() const { return ports_.encryptor.GetString("GameSessionEndTime", ""); }
void GameManager::GameSessionEndTime(std::string_view value) {
  ports_.encryptor.SetString("GameSessionEndTime", value);
}

int GameManager::tableCounter() const { return ports_.settings.GetInt("tableCounter", 0); }
void GameManager::tableCounter(int value) { ports_.settings.SetInt("tableCounter", value); }

// Run state held in plain fields, such as RoomId, gameMode and VarificaionCode, is not touched; a
// caller that needs it cleared must do so itself.
void GameManager::ResetStoredPreferences() {
  isLogin(false);
  UserId(kDefaultUserId);
  PlayerName("");
  UserSocialId("");
  UserEmail("");
  profileImgType(ProfileImageType::DefultProfile);
  profileImgIndex(0);
  // This also sets the session's VCoins to 0, which deleting the stored settings alone would not
  // do.
  UserChipsAmount(0.0);
  SmsPermisssion(false);
  // Deletion has to follow the setters above, which would otherwise write their entries back into
  // the emptied store. Afterwards the getters return their fallbacks, so music and sound effects
  // read as on again.
  ports_.settings.DeleteAll();
  ports_.settings.Save();
}

}  // namespace tarvolo
