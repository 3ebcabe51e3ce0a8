#pragma once
// The settings the home screen keeps at hand: the background music with its switch, and the version label.

#include <memory>
#include <string>

#include "client/core/model/GameManager.h"
#include "client/core/platform/AudioPort.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"

namespace tarvolo {

class SettingScreenManager {
 public:
  static constexpr std::string_view kMusicClip = "bgMusic";

  // `buildCount` is the build number of the selected server configuration.
  SettingScreenManager(runtime::WidgetBinder& widgets, GameManager& manager, int buildCount);

  // Shows the version, sets the switch from "isBGMusic" and starts the looped home music (muted when off).
  void SetMusicBackGround();

 private:
  void OnMusicToggle(bool on);
  void ShowMusic(bool on);

  GameManager& manager_;
  int buildCount_;
  runtime::Text* versionText_;
  runtime::Toggle* MusicToggle_;
  runtime::Node* musicOffGo_;
  std::unique_ptr<AudioPlayer> bgMusicAudioSource_;
};

}  // namespace tarvolo
