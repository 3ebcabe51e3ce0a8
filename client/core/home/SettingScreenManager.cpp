/*
 * Binds the settings widgets by name, then connects them to the stored preferences and the home
 * music. SetButtonListner and SetMusicBackGround each show the saved state of a switch first and
 * listen for changes afterwards. A later flip saves the preference and updates the "off" marker;
 * for music it also mutes the player. The listeners hold pointers into this object, so it must
 * stay at its address while they can fire.
 */
#include "client/core/home/SettingScreenManager.h"

#include <utility>

#include "client/core/model/Log.h"

namespace tarvolo {

SettingScreenManager::SettingScreenManager(runtime::WidgetBinder& widgets, GameManager& manager, int buildCount)
    : manager_(manager),
      buildCount_(buildCount),
      settingScreen_(widgets.Require<LeanPopup>("settingScreen")),
      setting_(widgets.Require<runtime::Button>("setting")),
      settingBackBtn1_(widgets.Require<runtime::Button>("settingBackBtn1")),
      myProfileBtn_(widgets.Require<runtime::Button>("myProfileBtn")),
      contactUsBtn_(widgets.Require<runtime::Button>("contactUsBtn")),
      logoutBtn_(widgets.Require<runtime::Button>("logoutBtn")),
      versionText_(widgets.Require<runtime::Text>("versionText")),
      MusicToggle_(widgets.Require<runtime::Toggle>("MusicToggle")),
      musicOffGo_(widgets.RequireNode("musicOffGo")),
      smsToggle_(widgets.Require<runtime::Toggle>("smsToggle")),
      smsOffGo_(widgets.RequireNode("smsOffGo")),
      gameModes_{widgets.Require<runtime::Button>("gameModebtn"), widgets.RequireNode("gameModeArrowRect"),
                 widgets.RequireNode("gameModeGroup")},
      howToPlay_{widgets.Require<runtime::Button>("HowToplayBtn"), widgets.RequireNode("howToPlayArrowRect"),
                 widgets.RequireNode("howToPlayGroup")} {}

// `general` is captured by reference and has to live as long as the buttons can be tapped. Each
// call adds listeners, so it is meant to run once.
void SettingScreenManager::SetButtonListner(std::function<void()> openProfile, GeneralFunction& general) {
  setting_->onClick.AddListener([this] { settingScreen_->Open(); });
  settingBackBtn1_->onClick.AddListener([this] { settingScreen_->Close(); });
  myProfileBtn_->onClick.AddListener([this, openProfile = std::move(openProfile)] {
    settingScreen_->Close();
    openProfile();
  });
  contactUsBtn_->onClick.AddListener([&general] { general.OpenContactUsPopup(); });
  logoutBtn_->onClick.AddListener([&general] { general.Logout(); });
  // Hiding both groups matches the initial `expanded` of false, so the first tap opens a section.
  for (Section* section : {&gameModes_, &howToPlay_}) {
    section->group->SetActive(false);
    section->button->onClick.AddListener([section] { Toggle(*section); });
  }
  const bool smsOn = manager_.isSmsOn();
  // Set without notifying, because showing the saved value is not a change by the player.
  smsToggle_->SetIsOnWithoutNotify(smsOn);
  smsOffGo_->SetActive(!smsOn);
  smsToggle_->onValueChanged.AddListener([this](bool on) { OnSmsToggle(on); });
}

void SettingScreenManager::SetMusicBackGround() {
  versionText_->text = "V " + manager_.AppVersion() + "_[" + std::to_string(buildCount_) + "]";
  const bool on = manager_.isBGMusic();
  MusicToggle_->SetIsOnWithoutNotify(on);
  MusicToggle_->onValueChanged.AddListener([this](bool isOn) { OnMusicToggle(isOn); });
  // Without an audio port the player stays null; the switch still works and saves its state.
  if (AudioPort* audio = manager_.Audio()) {
    bgMusicAudioSource_ = audio->CreatePlayer();
    if (!bgMusicAudioSource_->SetClip(kMusicClip)) Log("Audioclip null");
    bgMusicAudioSource_->SetLoop(true);
  }
  // Muting comes before Play, so a player who turned music off hears nothing at the start.
  ShowMusic(on);
  if (bgMusicAudioSource_) bgMusicAudioSource_->Play();
}

void SettingScreenManager::Toggle(Section& section) {
  section.expanded = !section.expanded;
  section.group->SetActive(section.expanded);
  runtime::Vec3 scale = section.arrow->LocalScale();
  // Only the sign of y differs between the states: -1 turns the arrow over while open, 1 restores
  // it. The x and z scales are kept.
  scale.y = section.expanded ? -1.0F : 1.0F;
  section.arrow->SetLocalScale(scale);
}

void SettingScreenManager::OnMusicToggle(bool on) {
  manager_.isBGMusic(on);
  ShowMusic(on);
}

void SettingScreenManager::ShowMusic(bool on) {
  musicOffGo_->SetActive(!on);
  // Turning music off mutes the player and does not stop it, so switching it on again needs no new
  // Play.
  if (bgMusicAudioSource_) bgMusicAudioSource_->SetMuted(!on);
}

void SettingScreenManager::OnSmsToggle(bool on) {
  manager_.isSmsOn(on);
  smsOffGo_->SetActive(!on);
}

}  // namespace tarvolo
