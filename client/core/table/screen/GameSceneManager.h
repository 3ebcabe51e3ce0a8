/*
 * Ties one table's model, sockets and widgets together on a single object. Pushed events enter
 * through the TableController overrides, most of which hand them straight to round_; what should
 * then change on screen comes back as beats through Play, and one Show overload draws each kind
 * that needs drawing. The Draw methods are the shared painting steps for the seats, bar, pot,
 * middle cards and rings. The model, sound, chat and menu helpers are held by value, so they live
 * and end with the screen.
 */
#pragma once
// The table screen of every variant: it opens the table model from the join, hands it every pushed table event
// and every tap, sends the moves and chat lines it asks for, and draws its beats onto the table's widgets (the
// six seats, the own and middle cards, the pot, the status line, the action bar and the popups).

#include <array>
#include <memory>
#include <string>

#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/session/Screen.h"
#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableRound.h"
#include "client/core/table/screen/GameSettingScreenManger.h"
#include "client/core/table/screen/SeatView.h"
#include "client/core/table/screen/SoundSetting.h"
#include "client/core/table/screen/TableChatView.h"
#include "client/core/table/screen/TableColour.h"
#include "client/core/table/screen/TableSounds.h"
#include "client/core/table/socket/TableController.h"
#include "client/core/table/socket/TableRequests.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {

// The two table interfaces run in opposite directions: TableController brings events in,
// TableBeats takes the model's output. TableBeats is a private base, so outside code holding the
// screen cannot convert it to a beat receiver and play beats past the model.
class GameSceneManager final : public Screen, public TableController, private table::TableBeats {
 public:
  static constexpr std::string_view kTableUnreadable = "Something went wrong";

  // `cardCount` is the variant's hand: 3, or 4 at the four-card table; `buildNumber` shows in the menu.
  GameSceneManager(const ScreenContext& context, runtime::WidgetBinder& widgets, TableRequests& requests,
                   int cardCount, int buildNumber);

  void OnSceneLoaded() override;

  // The one-line overrides change the model and touch no widget. Drawing here as well would show a
  // state the model has not confirmed with a beat.
  void SetNewJoinPlayer(const Player& player) override { round_.OnPlayerJoined(player); }
  void SomeOneLeaveTheGame(int userId) override { round_.OnPlayerLeft(userId); }
  void OnGameStatusChange(const table::StatusChange& change) override { round_.OnStatusChange(change); }
  void SetMyCards(const std::vector<std::string>& cards) override { round_.OnOwnCards(cards); }
  void OnPlayerTurnChange(const table::TurnChange& turn) override { round_.OnTurnChange(turn); }
  // The model resets every ring itself when it takes the move.
  void StopAllChairTimer() override {}
  void OnPlayerAction(const table::ActionEvent& action, bool increased) override;
  void OnSideShowRequestAccpted(const SideShowsPlayers& players) override { round_.OnSideShowRevealed(players); }
  void OnReciveMessage(const table::ChatMessage& message) override { round_.OnChatMessage(message); }

  // Read-only view of the live model, not a copy: the reference changes with each event and ends
  // with the screen.
  const table::TableRound& Round() const { return round_; }

 private:
  // TableBeat is a std::variant, so a beat carries one alternative at a time and the Show
  // overloads are told apart by that alternative's type.
  void Play(const table::TableBeat& beat) override;
  void SetButtonListeners();
  // Plays a beat; beats with nothing to draw here (sounds, pulses, flights the state already shows) pass.
  void Show(const table::StatusShown& beat);
  // An overload here is chosen only for its exact beat type. If one is removed, or its parameter
  // type changes, the empty template at the end takes the beat instead: the code still compiles
  // and that beat silently draws nothing.
  void Show(const table::StatusClosed& beat);
  void Show(const table::Toast& beat);
  void Show(const table::SeatChanged& beat);
  void Show(const table::ChipsToPot& beat);
  void Show(const table::SeatDealt& beat);
  void Show(const table::TurnTimersReset& beat);
  void Show(const table::ActionBarChanged& beat);
  void Show(const table::MoveRequested& beat);
  void Show(const table::FreeChipsChanged& beat);
  void Show(const table::PotChanged& beat);
  void Show(const table::SideShowPopupOpened& beat);
  void Show(const table::SideShowCountdown& beat);
  void Show(const table::SideShowPopupClosed& beat);
  void Show(const table::OwnCardsChanged& beat);
  void Show(const table::OwnChoiceChanged& beat);
  void Show(const table::OwnExchange& beat);
  void Show(const table::OpponentExchange& beat);
  void Show(const table::MiddleCardsShown& beat);
  void Show(const table::TableReset& beat);
  void Show(const table::WaitingBanner& beat);
  void Show(const table::TableDetailsShown& beat);
  void Show(const table::TableDetailsClosed& beat);
  void Show(const table::PrivatePopupShown& beat);
  void Show(const table::PrivateStartUsable& beat);
  void Show(const table::PrivatePopupClosed& beat);
  void Show(const table::WinnerPopup& beat);
  void Show(const table::ShuffleChecked& beat);
  void Show(const table::TakeHome& beat);
  void Show(const table::TourneyClockShown& beat);
  void Show(const table::SeatChatBubble& beat);
  void Show(const table::SeatChatBubbleClosed& beat);
  // Lets the overload set accept any beat type, so a new alternative needs no change here until it
  // has something to draw. For an exact match the ordinary overloads win over this template.
  template <class Beat>
  void Show(const Beat&) {}

  // An empty result means there is no opening to start the table from, so the caller has to test
  // it before use.
  std::optional<table::TableOpening> ReadOpening() const;
  void DrawSeat(int panel);
  void DrawAllSeats();
  void DrawBar();
  void DrawPot();
  void DrawMiddleCards();
  // SeatView::DrawRing hides a ring only when told the seat is not in turn, so the seat that has
  // just lost the turn needs drawing as much as the one that gained it.
  void DrawRings();

  // Goes through PlaySoundEffect, so taps are silent while the stored music switch is off.
  void Click() { sound_.PlaySoundEffect(table::SoundSetting::gameButtonClick, 1.0F); }

  // Held by reference and not owned: the requests object has to outlive the screen.
  TableRequests& requests_;
  // Members are built in this order and destroyed in reverse. The menu keeps references to a
  // round, a sound and a colour (TableMenuParts), so these stay declared above it.
  table::TableRound round_;
  table::SoundSetting sound_;
  table::TableSounds sounds_;
  table::TableColour colour_;
  table::TableChatView chat_;
  table::GameSettingScreenManger menu_;

  // SeatView has no default constructor, so the slots start as null pointers and have to be filled
  // before anything draws a seat.
  std::array<std::unique_ptr<table::SeatView>, table::kSeatCount> seats_;
  // The widget pointers from here on are not owned and have no default value. One added here has
  // to be set by the constructor too, or it holds an indeterminate address.
  runtime::Node* footer_;
  runtime::Text* betChipsText_;
  runtime::Button* plusIconBtn_;
  runtime::Button* minusIconBtn_;
  runtime::Button* actionBtnPack_;
  runtime::Button* actionBtnChal_;
  runtime::Button* actionBtnChal2x_;
  runtime::Button* actionBtnSideShow_;
  runtime::Text* sideShowText_;
  runtime::FadeGroup* sideShowRequest_;
  runtime::Text* requestdUserNameText_;
  runtime::Image* requestedUserAvtar_;
  runtime::Text* respondTime_;
  runtime::Button* acceptBtn_;
  runtime::Button* rejectBtn_;
  runtime::Text* potAmountText_;
  runtime::Text* potLimitText_;
  runtime::Image* openCard_;
  runtime::Image* closeCard_;
  runtime::Button* openCardBtn_;
  runtime::Button* closeCardBtn_;
  runtime::Node* openCardHighlightBg_;
  runtime::Node* closeCardHighlightBg_;
  runtime::Node* jokerCardObject_;
  runtime::Image* jokerCard_;
  LeanPopup* statusPopup_;
  runtime::Text* statusText_;
  runtime::Node* constStatusWaitForNextGame_;
  runtime::Text* roomIdText_;
  runtime::Text* gameMode_;
  LeanPopup* tableDetilesPopup_;
  runtime::Text* tableBootAmountTxt_;
  runtime::Text* tableMaxChalAmountTxt_;
  runtime::Text* tablePotLimitAmountTxt_;
  runtime::Text* deckProofText_;
  runtime::Button* tableDetailsBtn_;
  LeanPopup* privateRoomPopup_;
  runtime::Node* privateRoomCodeGo_;
  runtime::Text* privateRoomCodeTxt_;
  runtime::Button* startButtonPrivateTabel_;
  LeanPopup* winPlayerPopup_;
  runtime::Text* winPlayerNameText_;
  runtime::Text* winAmountText_;
  runtime::Image* winPlayerAvtar_;
  runtime::Button* exitBtn_;
  runtime::Button* continueBtn_;
  runtime::Node* tourneyTimerFrame_;
  runtime::Text* tourneyTimer_;
};

}  // namespace tarvolo
