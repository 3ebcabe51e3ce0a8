#pragma once
// The table's menu: its button on the top bar (unusable while the first cards of a game are on their way), the
// build number, the music switch with its off mark, the table colour control, and leaving the table through a
// confirmation from the menu or from the top bar.

#include <functional>

#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableRound.h"
#include "client/core/table/screen/SoundSetting.h"
#include "client/core/table/screen/TableColour.h"
#include "client/core/table/socket/TableRequests.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo::table {

struct TableMenuParts {
  const TableRound& round;
  TableRequests& requests;
  SoundSetting& sound;
  TableColour& colour;
  GameManager& manager;
  int buildNumber = 0;
};

class GameSettingScreenManger {
 public:
  GameSettingScreenManger(runtime::WidgetBinder& widgets, TableMenuParts parts);

  // Wires the controls and sets the music switch from the stored setting.
  void Prepare();
  void Play(const TableBeat& beat);

  void OnMusicToggleValueChange(bool value);

 private:
  void OnClickSettingScreen();
  void OnClickCloseMenuPopup();
  void ClickOnExitGameButton();
  void OnClickYes();
  void OnClickNo();
  void Click() { parts_.sound.PlaySoundEffect(SoundSetting::gameButtonClick, 1.0F); }

  TableMenuParts parts_;
  runtime::Button* SettingButton_;
  LeanPopup* menupopoup_;
  runtime::Button* CloseMenuBtn_;
  runtime::Text* buildCount_;
  runtime::Toggle* musicToggle_;
  runtime::Node* musicOffGo_;
  runtime::Button* tableChangeBtn_;
  runtime::Button* ExitGameButton_;
  runtime::Button* exitButtonInTopGameScreen_;
  LeanPopup* ExitGameConfimationPopup_;
  runtime::Button* buttonYes_;
  runtime::Button* buttonNo_;
};

}  // namespace tarvolo::table
