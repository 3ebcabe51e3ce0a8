/*
 * Holds the table of shortcuts and attaches each one to the control it works. AttachTableKeys()
 * walks that table once, leaving out own cards beyond the hand's size. One key may stand on
 * several controls, as Enter and Back do, so a key alone doesn't identify an entry.
 */
#include "client/core/table/screen/TableKeyMap.h"

#include <array>
#include <string>

#include "client/core/runtime/widgets/KeyShortcut.h"

namespace tarvolo::table {
namespace {

using runtime::Key;

// Escape answers "no" wherever a popup asks, Enter "yes"; each popup covers what lies under it, so only the
// front one answers.
constexpr std::array<TableKey, 25> kTableKeys{{
    {"actionBtnChal", Key::C, "Chaal"},
    {"actionBtnChal2x", Key::X, "Chaal 2x"},
    {"plusIconBtn", Key::Plus, "Increase"},
    {"minusIconBtn", Key::Minus, "Decrease"},
    {"actionBtnSideShow", Key::S, "Side show or show"},
    {"actionBtnPack", Key::P, "Pack"},
    {"myPlayer/targetMyCardPlaceGo/CardsGo/Card1", Key::Digit1, "Card 1"},
    {"myPlayer/targetMyCardPlaceGo/CardsGo/Card2", Key::Digit2, "Card 2"},
    {"myPlayer/targetMyCardPlaceGo/CardsGo/Card3", Key::Digit3, "Card 3"},
    {"myPlayer/targetMyCardPlaceGo/CardsGo/Card4", Key::Digit4, "Card 4"},
    {"openCardBtn", Key::O, "Exchange with the open card"},
    {"closeCardBtn", Key::L, "Exchange with the closed card"},
    {"AcceptBtn", Key::Enter, "Accept"},
    {"RejectBtn", Key::Back, "Reject"},
    {"chatBtn", Key::T, "Chat"},
    {"sendBtn", Key::Enter, "Send"},
    {"chatCloseBtn", Key::Back, "Close the chat"},
    {"SettingButton", Key::M, "Menu"},
    {"CloseMenuBtn", Key::Back, "Close the menu"},
    {"ExitGameButton", Key::Q, "Leave the table"},
    {"exitButtonInTopGameScreen", Key::Q, "Leave the table"},
    {"buttonYes", Key::Enter, "Leave"},
    {"buttonNo", Key::Back, "Stay"},
    {"continueBtn", Key::Enter, "Continue"},
    {"startButtonPrivateTabel", Key::Enter, "Start"},
}};

// Must stay equal to the start of the card paths in kTableKeys; a card path that differs would no
// longer be held to the card count.
constexpr std::string_view kOwnCardPrefix = "myPlayer/targetMyCardPlaceGo/CardsGo/Card";

bool BeyondTheHand(std::string_view control, int cardCount) {
  if (!control.starts_with(kOwnCardPrefix)) return false;
  // What follows the prefix is read as the card's number and must begin with digits, or std::stoi
  // throws. With a cardCount of 3, "Card4" gives 4 > 3 and is left out.
  return std::stoi(std::string(control.substr(kOwnCardPrefix.size()))) > cardCount;
}

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run; it lists all
// four cards whatever the hand's size.
std::span<const TableKey> TableKeys() { return kTableKeys; }

void AttachTableKeys(runtime::WidgetBinder& widgets, int cardCount) {
  for (const TableKey& entry : kTableKeys) {
    // Tested before the node is looked up, so a layout for a smaller hand isn't asked for a card
    // it has no use for.
    if (BeyondTheHand(entry.control, cardCount)) continue;
    if (runtime::Node* control = widgets.RequireNode(entry.control)) {
      control->AddComponent<runtime::KeyShortcut>(entry.key, std::string(entry.action));
    }
  }
}

}  // namespace tarvolo::table
