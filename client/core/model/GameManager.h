#pragma once
// The run state of the client and its stored preferences. The client core owns the one instance of a run, built
// from the platform's ports beside the run's session data.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/core/model/Encryptor.h"
#include "client/core/platform/AudioPort.h"
#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/SettingsStore.h"
#include "common/crypto/PayloadCipher.h"
#include "common/wire/Enumerations.h"

namespace tarvolo {

class GameData;

struct GameManagerPorts {
  SettingsStore& settings;
  const DeviceFacts& device;
  // The one cipher of the run, built from the passphrase setting and GameManager::IV.
  Encryptor& encryptor;
  // Base address of the operator's web pages, ending in "/".
  std::string operatorSiteUrl;
  // Sound output; without it every clip counts as missing.
  AudioPort* audio = nullptr;
};

class GameManager {
 public:
  // The payload cipher's IV: sixteen zero bytes, never filled.
  static constexpr PayloadCipher::Iv IV{};
  static constexpr std::int64_t Total2dProfileImage = 64;
  static constexpr int DeviceType = 0;

  // `data` is the run's session data, which the chip amount keeps in step; it only has to exist by the first call.
  GameManager(GameManagerPorts ports, GameData& data);
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // The client core's instance (defined with the core); using it without a core ends the process.
  static GameManager& Instance();

  Encryptor& MyEncryptor() const { return ports_.encryptor; }

  // The device model, "_", and the device's unique identifier.
  std::string DeviceId() const;
  std::string AppVersion() const;
  std::string PrivacyPolicyURL() const;
  std::string TermsConditionURL() const;

  // Plays a clip once at a volume (0 to 1) while "isSfxEffects" is on; a missing clip logs "Audioclip null".
  void PlaySFXSound(std::string_view clip, float volume);
  // Sound output, or null when the run has none.
  AudioPort* Audio() const { return ports_.audio; }
  SettingsStore& Settings() const { return ports_.settings; }

  // Stored preferences, each over one entry of the secure store.
  bool isLogin() const;
  void isLogin(bool value);
  int UserId() const;
  void UserId(int value);
  ::tarvolo::LoginType UserLoginType() const;
  void UserLoginType(::tarvolo::LoginType value);
  std::string UserName() const;
  void UserName(std::string_view value);
  std::string PlayerName() const;
  void PlayerName(std::string_view value);
  std::string UserSocialId() const;
  void UserSocialId(std::string_view value);
  std::string UserEmail() const;
  void UserEmail(std::string_view value);
  std::string MobileNumber() const;
  void MobileNumber(std::string_view value);
  std::string AccessToken() const;
  void AccessToken(std::string_view value);
  ProfileImageType profileImgType() const;
  void profileImgType(ProfileImageType value);
  std::int64_t profileImgIndex() const;
  void profileImgIndex(std::int64_t value);
  double UserChipsAmount() const;
  // Also sets the session user's VCoins to the amount's integer part.
  void UserChipsAmount(double value);
  std::string NotificationToken() const;
  void NotificationToken(std::string_view value);
  bool SmsPermisssion() const;
  void SmsPermisssion(bool value);
  bool isSmsOn() const;
  void isSmsOn(bool value);
  bool isBGMusic() const;
  void isBGMusic(bool value);
  bool isSfxEffects() const;
  void isSfxEffects(bool value);
  std::string LastGameOpenDate() const;
  void LastGameOpenDate(std::string_view value);
  std::string LastPlayGameDate() const;
  void LastPlayGameDate(std::string_view value);
  std::string GameSessionStartTime() const;
  void GameSessionStartTime(std::string_view value);
  std::string GameSessionEndTime() const;
  void GameSessionEndTime(std::string_view value);

  // The chosen table colour (0 or 1), a plain entry outside the secure store.
  int tableCounter() const;
  void tableCounter(int value);

  // What logging out leaves: the user's preferences back at their reset values, then every stored setting of
  // the application, secure and plain, deleted.
  void ResetStoredPreferences();

  // Run state.
  std::string CurelError = "Unknown Error";
  GameType gameType = GameType::Freemium;
  GameMode gameMode = GameMode::Tv3;
  int Level = 0;
  std::string ReffrealCode;
  float SocketPauseIdelTime = 5.0f;
  std::string logFilePath;
  bool socketError = false;
  std::string VarificaionCode;
  std::string RoomId;
  std::string TourneyId;
  std::string PrivateRoomCode;

 private:
  bool GetFlag(std::string_view name, bool fallback) const;
  void SetFlag(std::string_view name, bool value);

  GameManagerPorts ports_;
  GameData& data_;
};

}  // namespace tarvolo
