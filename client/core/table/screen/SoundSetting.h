#pragma once
// The table screen's sound: the table's looped music, the looped tick of the own turn timer, and one-shot
// effects. The stored music switch ("isBGMusic") gates all three at the table: while it is off the table is
// silent. Both loops play from the start and are switched only by muting, so the tick sounds at once.

#include <memory>
#include <string_view>

#include "client/core/model/GameManager.h"
#include "client/core/platform/AudioPort.h"

namespace tarvolo::table {

class SoundSetting {
 public:
  static constexpr std::string_view bgMusic = "bgMusic";
  static constexpr std::string_view clockTikTikSfx = "clockTikTikSfx";
  static constexpr std::string_view placeBetSfx = "placeBetSfx";
  static constexpr std::string_view cardDelingSfx = "cardDelingSfx";
  static constexpr std::string_view cardMoveSfx = "cardMoveSfx";
  static constexpr std::string_view winnerSfx = "winnerSfx";
  static constexpr std::string_view clapSfx = "clapSfx";
  static constexpr std::string_view cardClickSfx = "cardClickSfx";
  static constexpr std::string_view gameButtonClick = "gameButtonClick";
  static constexpr std::string_view reachMaxChalSfx = "reachMaxChalSfx";
  static constexpr float kMusicVolume = 0.5F;

  // Starts both loops: the music muted or not as the stored switch says, the tick muted. Without an audio port
  // the table stays silent.
  explicit SoundSetting(GameManager& manager);

  // Stores the switch; off mutes the music and the tick, on unmutes the music (the tick waits for its turn).
  void PlayBackGroundMusicInGame(bool on);
  void ChairTimerOnSfx();
  void ChairTimerOffSfx();
  void SetChairTimerVolume(float volume);
  // Once, at the volume, while the switch is on; a clip the client does not have logs "Audioclip null".
  void PlaySoundEffect(std::string_view clip, float volume);

 private:
  std::unique_ptr<AudioPlayer> StartLoop(std::string_view clip, float volume, bool muted);

  GameManager& manager_;
  AudioPort* audio_;
  std::unique_ptr<AudioPlayer> bgAudioSource_;
  std::unique_ptr<AudioPlayer> timeerAudioSource_;
};

}  // namespace tarvolo::table
