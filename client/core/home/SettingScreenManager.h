#pragma once
// The settings screen of the home scene: the music and SMS-notification switches, the version label, the
// collapsible game-modes and how-to-play sections, the entry to the profile, contact-us and logout. It also plays
// the home screen's background music, muted while the music switch is off.

#include <functional>
#include <memory>
#include <string_view>

#include "client/core/model/GameManager.h"
#include "client/core/platform/AudioPort.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/ui/common/GeneralFunction.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {

class SettingScreenManager {
 public:
  static constexpr std::string_view kMusicClip = "bgMusic";

  // `buildCount` is the build number of the selected server configuration.
  SettingScreenManager(runtime::WidgetBinder& widgets, GameManager& manager, int buildCount);

  // Wires the screen: `openProfile` opens the profile popup, `general` offers contact-us and logout.
  void SetButtonListner(std::function<void()> openProfile, GeneralFunction& general);
  // Shows the version, sets the switch from "isBGMusic" and starts the looped home music (muted when off).
  void SetMusicBackGround();

 private:
  // A collapsible section: its button's group of buttons and the arrow flipped while it is open.
  struct Section {
    runtime::Button* button;
    runtime::Node* arrow;
    runtime::Node* group;
    bool expanded = false;
  };
  static void Toggle(Section& section);
  void OnMusicToggle(bool on);
  void ShowMusic(bool on);
  void OnSmsToggle(bool on);

  GameManager& manager_;
  int buildCount_;
  LeanPopup* settingScreen_;
  runtime::Button* setting_;
  runtime::Button* settingBackBtn1_;
  runtime::Button* myProfileBtn_;
  runtime::Button* contactUsBtn_;
  runtime::Button* logoutBtn_;
  runtime::Text* versionText_;
  runtime::Toggle* MusicToggle_;
  runtime::Node* musicOffGo_;
  runtime::Toggle* smsToggle_;
  runtime::Node* smsOffGo_;
  Section gameModes_;
  Section howToPlay_;
  std::unique_ptr<AudioPlayer> bgMusicAudioSource_;
};

}  // namespace tarvolo
