/*
 * Runs the table's menu and the way out of the table. Prepare wires the buttons once; after that
 * taps drive the popups, and the leave request goes out only from the confirmation's yes. The
 * music switch works through the shared SoundSetting, which stores it, and reads the round to
 * decide whether the turn tick should come back.
 */
#include "client/core/table/screen/GameSettingScreenManger.h"

#include <string>
#include <variant>

namespace tarvolo::table {

// The parts struct is copied, but most of its fields are references, so the objects behind them
// have to outlive the menu.
GameSettingScreenManger::GameSettingScreenManger(runtime::WidgetBinder& widgets, TableMenuParts parts)
    : parts_(parts),
      SettingButton_(widgets.Require<runtime::Button>("SettingButton")),
      menupopoup_(widgets.Require<LeanPopup>("menupopoup")),
      CloseMenuBtn_(widgets.Require<runtime::Button>("CloseMenuBtn")),
      buildCount_(widgets.Require<runtime::Text>("menupopoup/buildCount")),
      musicToggle_(widgets.Require<runtime::Toggle>("menupopoup/musicToggle")),
      musicOffGo_(widgets.RequireNode("menupopoup/musicOffGo")),
      tableChangeBtn_(widgets.Require<runtime::Button>("menupopoup/tableChangeBtn")),
      ExitGameButton_(widgets.Require<runtime::Button>("ExitGameButton")),
      exitButtonInTopGameScreen_(widgets.Require<runtime::Button>("exitButtonInTopGameScreen")),
      ExitGameConfimationPopup_(widgets.Require<LeanPopup>("ExitGameConfimationPopup")),
      buttonYes_(widgets.Require<runtime::Button>("buttonYes")),
      buttonNo_(widgets.Require<runtime::Button>("buttonNo")) {}

// Call it once: a second call would add the listeners again and each tap would act twice. The
// listeners capture this, so the menu must not move afterwards.
void GameSettingScreenManger::Prepare() {
  buildCount_->text = "Build No " + std::to_string(parts_.buildNumber);
  SettingButton_->onClick.AddListener([this] { OnClickSettingScreen(); });
  CloseMenuBtn_->onClick.AddListener([this] { OnClickCloseMenuPopup(); });
  ExitGameButton_->onClick.AddListener([this] { ClickOnExitGameButton(); });
  exitButtonInTopGameScreen_->onClick.AddListener([this] { ClickOnExitGameButton(); });
  buttonYes_->onClick.AddListener([this] { OnClickYes(); });
  buttonNo_->onClick.AddListener([this] { OnClickNo(); });
  tableChangeBtn_->onClick.AddListener([this] {
    Click();
    parts_.colour.OnClickTableChange();
  });
  const bool music = parts_.manager.isBGMusic();
  // Set without notifying, so showing the stored value does not count as the user switching it.
  musicToggle_->SetIsOnWithoutNotify(music);
  musicOffGo_->SetActive(!music);
  musicToggle_->onValueChanged.AddListener([this](bool value) { OnMusicToggleValueChange(value); });
}

void GameSettingScreenManger::Play(const TableBeat& beat) {
  // Any other beat leaves the menu as it is.
  if (const auto* usable = std::get_if<MenuUsable>(&beat)) SettingButton_->SetInteractable(usable->usable);
}

void GameSettingScreenManger::OnMusicToggleValueChange(bool value) {
  parts_.sound.PlayBackGroundMusicInGame(value);
  musicOffGo_->SetActive(!value);
  // Switching off muted the tick together with the music, and switching on brings back only the
  // music. In the middle of the user's own turn the tick is therefore resumed here, after the new
  // value is stored, because ChairTimerOnSfx does nothing while the stored switch is off.
  if (value && parts_.round.Status() == GameStatus::roundstart && parts_.round.IsMyTurn()) {
    parts_.sound.ChairTimerOnSfx();
  }
}

void GameSettingScreenManger::OnClickSettingScreen() {
  Click();
  menupopoup_->Open();
}

void GameSettingScreenManger::OnClickCloseMenuPopup() {
  Click();
  menupopoup_->Close();
}

void GameSettingScreenManger::ClickOnExitGameButton() {
  Click();
  // The top bar's exit button also lands here, when the menu may not be open.
  if (menupopoup_->isOpen) menupopoup_->Close();
  ExitGameConfimationPopup_->Open();
}

void GameSettingScreenManger::OnClickYes() {
  Click();
  ExitGameConfimationPopup_->Close();
  // Only asks to leave; nothing here closes the table screen.
  parts_.requests.EmitLeaveRoom();
}

void GameSettingScreenManger::OnClickNo() {
  Click();
  ExitGameConfimationPopup_->Close();
}

}  // namespace tarvolo::table
