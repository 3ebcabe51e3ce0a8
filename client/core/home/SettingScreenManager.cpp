#include "client/core/home/SettingScreenManager.h"

#include "client/core/model/Log.h"

namespace tarvolo {

SettingScreenManager::SettingScreenManager(runtime::WidgetBinder& widgets, GameManager& manager, int buildCount)
    : manager_(manager),
      buildCount_(buildCount),
      versionText_(widgets.Require<runtime::Text>("versionText")),
      MusicToggle_(widgets.Require<runtime::Toggle>("MusicToggle")),
      musicOffGo_(widgets.RequireNode("musicOffGo")) {}

void SettingScreenManager::SetMusicBackGround() {
  versionText_->text = "V " + manager_.AppVersion() + "_[" + std::to_string(buildCount_) + "]";
  const bool on = manager_.isBGMusic();
  MusicToggle_->SetIsOnWithoutNotify(on);
  MusicToggle_->onValueChanged.AddListener([this](bool isOn) { OnMusicToggle(isOn); });
  if (AudioPort* audio = manager_.Audio()) {
    bgMusicAudioSource_ = audio->CreatePlayer();
    if (!bgMusicAudioSource_->SetClip(kMusicClip)) Log("Audioclip null");
    bgMusicAudioSource_->SetLoop(true);
  }
  ShowMusic(on);
  if (bgMusicAudioSource_) bgMusicAudioSource_->Play();
}

void SettingScreenManager::OnMusicToggle(bool on) {
  manager_.isBGMusic(on);
  ShowMusic(on);
}

void SettingScreenManager::ShowMusic(bool on) {
  musicOffGo_->SetActive(!on);
  if (bgMusicAudioSource_) bgMusicAudioSource_->SetMuted(!on);
}

}  // namespace tarvolo
