/*
 * Keeps two looping players running and switches them by mute, while effects play once through the
 * audio port. The stored music switch is read again on each effect and each tick start, so a
 * change applies at once.
 */
#include "client/core/table/screen/SoundSetting.h"

#include "client/core/model/Log.h"

namespace tarvolo::table {

SoundSetting::SoundSetting(GameManager& manager) : manager_(manager), audio_(manager.Audio()) {
  // Both players stay null here, which is why the methods below test them before use.
  if (audio_ == nullptr) return;
  bgAudioSource_ = StartLoop(bgMusic, kMusicVolume, !manager_.isBGMusic());
  timeerAudioSource_ = StartLoop(clockTikTikSfx, 1.0F, true);
}

std::unique_ptr<AudioPlayer> SoundSetting::StartLoop(std::string_view clip, float volume, bool muted) {
  std::unique_ptr<AudioPlayer> player = audio_->CreatePlayer();
  if (!player->SetClip(clip)) {
    Log("Audioclip null");
    return nullptr;
  }
  player->SetLoop(true);
  player->SetVolume(volume);
  // Muted before Play, so a loop that should start silent is not heard for a moment.
  player->SetMuted(muted);
  player->Play();
  return player;
}

void SoundSetting::PlayBackGroundMusicInGame(bool on) {
  manager_.isBGMusic(on);
  if (bgAudioSource_) bgAudioSource_->SetMuted(!on);
  if (!on) ChairTimerOffSfx();
}

void SoundSetting::ChairTimerOnSfx() {
  if (timeerAudioSource_ && manager_.isBGMusic()) timeerAudioSource_->SetMuted(false);
}

void SoundSetting::ChairTimerOffSfx() {
  if (timeerAudioSource_) timeerAudioSource_->SetMuted(true);
}

void SoundSetting::SetChairTimerVolume(float volume) {
  if (timeerAudioSource_) timeerAudioSource_->SetVolume(volume);
}

void SoundSetting::PlaySoundEffect(std::string_view clip, float volume) {
  // Tested before the clip lookup, so a missing clip is not logged while sound is off.
  if (!manager_.isBGMusic()) return;
  if (audio_ == nullptr || !audio_->HasClip(clip)) {
    Log("Audioclip null");
    return;
  }
  audio_->PlayOnce(clip, volume);
}

}  // namespace tarvolo::table
