/*
 * Puts the table's model on screen and hands the user's taps and drags back to it. The scene load
 * wires the buttons, reads the join and opens the round; from then on the round plays its beats
 * into Play, which passes each one to the sounds, the chat and the menu before the matching Show.
 * The Draw methods read the round's current state and not the beat, so the round has to change its
 * state before it plays. Flights and slides run in animation_, which gets the last word on what a
 * freshly drawn seat or middle card shows.
 */
#include "client/core/table/screen/GameSceneManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <variant>

#include "client/core/model/Log.h"
#include "client/core/table/screen/OwnCardDrag.h"
#include "client/core/table/screen/TableKeyMap.h"
#include "client/core/table/screen/TableSprites.h"
#include "client/core/ui/common/CommonTimings.h"

namespace tarvolo {
namespace {

constexpr runtime::Color kShuffleVerifiedColour{0.55F, 0.95F, 0.55F, 1.0F};
constexpr runtime::Color kShuffleMismatchColour{1.0F, 0.45F, 0.4F, 1.0F};

}  // namespace

// The round takes this screen as the receiver of its beats while the screen is still being built.
// No beat may be played before construction ends, because Play reaches the sounds, the chat, the
// menu and the widgets. The animation gets three redraw callbacks, so it can have a seat, the
// middle cards or the pot drawn again by itself.
GameSceneManager::GameSceneManager(const ScreenContext& context, runtime::WidgetBinder& widgets,
                                   TableRequests& requests, int cardCount, int buildNumber)
    : Screen(context),
      requests_(requests),
      round_(context.runtime.tasks(), context.runtime.clock(), *this),
      sound_(context.manager),
      sounds_(sound_),
      colour_(widgets, context.manager),
      chat_(widgets, round_, requests, context.scene, [this] { Click(); }),
      menu_(widgets, {round_, requests, sound_, colour_, context.manager, buildNumber}),
      footer_(widgets.RequireNode("footerPlayerActionPopup")),
      betChipsText_(widgets.Require<runtime::Text>("betChipsText")),
      plusIconBtn_(widgets.Require<runtime::Button>("plusIconBtn")),
      minusIconBtn_(widgets.Require<runtime::Button>("minusIconBtn")),
      actionBtnPack_(widgets.Require<runtime::Button>("actionBtnPack")),
      actionBtnChal_(widgets.Require<runtime::Button>("actionBtnChal")),
      actionBtnChal2x_(widgets.Require<runtime::Button>("actionBtnChal2x")),
      actionBtnSideShow_(widgets.Require<runtime::Button>("actionBtnSideShow")),
      sideShowText_(widgets.Require<runtime::Text>("sideShowText")),
      sideShowRequest_(widgets.Require<runtime::FadeGroup>("sideShowRequestCanvasGroup")),
      requestdUserNameText_(widgets.Require<runtime::Text>("requestdUserNameText")),
      requestedUserAvtar_(widgets.Require<runtime::Image>("requestedUserAvtar")),
      respondTime_(widgets.Require<runtime::Text>("respondTime")),
      acceptBtn_(widgets.Require<runtime::Button>("AcceptBtn")),
      rejectBtn_(widgets.Require<runtime::Button>("RejectBtn")),
      potAmountText_(widgets.Require<runtime::Text>("potAmountText")),
      potLimitText_(widgets.Require<runtime::Text>("potLimitText")),
      openCard_(widgets.Require<runtime::Image>("openCard")),
      closeCard_(widgets.Require<runtime::Image>("closeCard")),
      openCardBtn_(widgets.Require<runtime::Button>("openCardBtn")),
      closeCardBtn_(widgets.Require<runtime::Button>("closeCardBtn")),
      openCardHighlightBg_(widgets.RequireNode("openCardHighlightBg")),
      closeCardHighlightBg_(widgets.RequireNode("closeCardHighlightBg")),
      jokerCardObject_(widgets.RequireNode("jokerCardObject")),
      jokerCard_(widgets.Require<runtime::Image>("jokerCard")),
      statusPopup_(widgets.Require<LeanPopup>("statusPopup")),
      statusText_(widgets.Require<runtime::Text>("statusText")),
      constStatusWaitForNextGame_(widgets.RequireNode("constStatusWaitForNextGame")),
      roomIdText_(widgets.Require<runtime::Text>("roomIdText")),
      gameMode_(widgets.Require<runtime::Text>("gameMode")),
      tableDetilesPopup_(widgets.Require<LeanPopup>("tableDetilesPopup")),
      tableBootAmountTxt_(widgets.Require<runtime::Text>("tableBootAmountTxt")),
      tableMaxChalAmountTxt_(widgets.Require<runtime::Text>("tableMaxChalAmountTxt")),
      tablePotLimitAmountTxt_(widgets.Require<runtime::Text>("tablePotLimitAmountTxt")),
      deckProofText_(widgets.Require<runtime::Text>("deckProofText")),
      tableDetailsBtn_(widgets.Require<runtime::Button>("tableDetailsBtn")),
      privateRoomPopup_(widgets.Require<LeanPopup>("privateRoomPopup")),
      privateRoomCodeGo_(widgets.RequireNode("privateRoomCodeGo")),
      privateRoomCodeTxt_(widgets.Require<runtime::Text>("privateRoomCodeTxt")),
      startButtonPrivateTabel_(widgets.Require<runtime::Button>("startButtonPrivateTabel")),
      winPlayerPopup_(widgets.Require<LeanPopup>("winPlayerPopup")),
      winPlayerNameText_(widgets.Require<runtime::Text>("winPlayerNameText")),
      winAmountText_(widgets.Require<runtime::Text>("winAmountText")),
      winPlayerAvtar_(widgets.Require<runtime::Image>("winPlayerAvtar")),
      exitBtn_(widgets.Require<runtime::Button>("ExitBtn")),
      continueBtn_(widgets.Require<runtime::Button>("continueBtn")),
      tourneyTimerFrame_(widgets.RequireNode("tourneyTimerFrame")),
      tourneyTimer_(widgets.Require<runtime::Text>("tourneyTimer")),
      animation_(context.runtime, widgets, cardCount,
                 {[this](int panel) { DrawSeat(panel); }, [this] { DrawMiddleCards(); }, [this] { DrawPot(); }}),
      display_(context.manager.Settings(), context.runtime.stage()) {
  for (int panel = 0; panel < table::kSeatCount; ++panel) {
    seats_[static_cast<std::size_t>(panel)] =
        std::make_unique<table::SeatView>(widgets, table::SeatPath(panel), panel == table::kOwnPanel, cardCount);
  }
  table::AttachTableKeys(widgets, cardCount);
  runtime::Node* ownSeat = widgets.RequireNode("myPlayer");
  runtime::Node* pot = widgets.RequireNode("potBox");
  runtime::Node* centre = widgets.RequireNode("tableCentre");
  // The readout is optional: if one of the three nodes is missing it stays null, and each use
  // checks for that.
  if (ownSeat && pot && centre) readout_ = std::make_unique<table::TableReadout>(*ownSeat, *pot, *centre);
  display_.Bind(widgets.Require<runtime::Toggle>("fourColourDeckToggle"),
                widgets.Require<runtime::Toggle>("highContrastToggle"));
}

// Wiring comes before Open, because the round may play beats as soon as it opens, and their
// handlers count on prepared seats and on the card drags.
void GameSceneManager::OnSceneLoaded() {
  for (auto& seat : seats_) seat->Prepare();
  colour_.Apply();
  statusText_->richText = false;
  // The names of the requester and the winner are shown as plain characters; with rich text on, a
  // tag inside a name would be taken as markup.
  requestdUserNameText_->richText = false;
  winPlayerNameText_->richText = false;
  SetButtonListeners();
  AddOwnCardDrags();
  // The turn ring runs down on its own while a turn lasts; otherwise this only follows what events changed.
  context().runtime.tasks().EachFrame(
      context().scene,
      [this] {
        DrawRings();
        if (readout_) readout_->Update(round_);
      },
      [this] { return round_.TurnTimeLeft() > runtime::Duration::zero(); });

  const std::optional<table::TableOpening> opening = ReadOpening();
  // The round stays unopened on this path. The loading view is closed here as well, since the
  // return skips the closing at the end.
  if (!opening) {
    Log("The table screen loaded without a readable join: going home", LogColor::Red);
    context().views.setLoadingView(false);
    context().views.showToast(kTableUnreadable, CommonTimings::kServerMessage);
    context().navigation.LoadHomeScene();
    return;
  }
  round_.Open(*opening);
  // A beat redraws only what it concerns, so one full draw shows everything the round holds now,
  // whether or not Open played a beat for it.
  DrawAllSeats();
  DrawBar();
  DrawPot();
  DrawMiddleCards();
  context().views.setLoadingView(false);
}

// Empty when there is no join or it cannot be read, which sends the user home. The own cards are
// filled only if some were stored, and the room code, creator and minimum of players only for a
// private game; otherwise they keep the defaults of TableOpening.
std::optional<table::TableOpening> GameSceneManager::ReadOpening() const {
  const GameData& data = context().data;
  const GameManager& manager = context().manager;
  if (data.roomJoinJsonData.is_null()) return std::nullopt;
  std::optional<table::StatusChange> join = table::ReadJoinContent(data.roomJoinJsonData);
  if (!join) return std::nullopt;
  table::TableOpening opening;
  opening.ownUserId = manager.UserId();
  opening.join = std::move(*join);
  opening.freeChips = data.GetVcoin();
  if (!data.myCardsJson.is_null()) opening.storedOwnCards = table::ReadOwnCards(data.myCardsJson);
  opening.sideShowRequesterUserId = data.SideShowRequestUserId;
  if (data.isPrivateGame) {
    opening.privateRoomCode = manager.PrivateRoomCode;
    opening.creatorUserId = data.createrUserId;
    opening.minPlayers = data.minPlayers;
  }
  return opening;
}

// The move buttons only tell the round about the tap; a move goes to the server when the round
// answers with MoveRequested. Start, exit and continue are not moves of the game, so they play the
// click and act on their own.
void GameSceneManager::SetButtonListeners() {
  actionBtnChal_->onClick.AddListener([this] { round_.TapChaal(); });
  actionBtnChal2x_->onClick.AddListener([this] { round_.TapChaal2x(); });
  actionBtnSideShow_->onClick.AddListener([this] { round_.TapSideShow(); });
  actionBtnPack_->onClick.AddListener([this] { round_.TapPack(); });
  plusIconBtn_->onClick.AddListener([this] { round_.TapPlus(); });
  minusIconBtn_->onClick.AddListener([this] { round_.TapMinus(); });
  openCardBtn_->onClick.AddListener([this] { round_.TapOpenCard(); });
  closeCardBtn_->onClick.AddListener([this] { round_.TapCloseCard(); });
  acceptBtn_->onClick.AddListener([this] { round_.TapAcceptSideShow(); });
  rejectBtn_->onClick.AddListener([this] { round_.TapRejectSideShow(); });
  const table::SeatView& own = *seats_[table::kOwnPanel];
  for (int i = 0; i < own.CardCount(); ++i) own.CardButton(i)->onClick.AddListener([this, i] { round_.TapOwnCard(i); });
  tableDetailsBtn_->onClick.AddListener([this] { round_.TapTableDetails(); });
  startButtonPrivateTabel_->onClick.AddListener([this] {
    Click();
    requests_.EmitStartGame_PrivateRoom();
  });
  exitBtn_->onClick.AddListener([this] {
    Click();
    winPlayerPopup_->Close();
    context().data.ResetGameDataAfterLeavingRoom();
    context().navigation.LoadHomeScene();
  });
  continueBtn_->onClick.AddListener([this] {
    Click();
    winPlayerPopup_->Close();
    requests_.EmitPaidRequstRoom();
  });
  chat_.Prepare();
  menu_.Prepare();
}

void GameSceneManager::AddOwnCardDrags() {
  const table::SeatView& own = *seats_[table::kOwnPanel];
  for (int i = 0; i < own.CardCount(); ++i) {
    own.CardButton(i)->node().AddComponent<table::OwnCardDrag>(
        animation_.FlightLayer(),
        table::OwnCardDrag::Handlers{[this, i] {
                                       // An empty choice differs from every index, so a drag with
                                       // nothing chosen taps its card first. A card that is
                                       // already chosen is not tapped again, since that could undo
                                       // the choice.
                                       if (round_.Cards().Choice() != i) round_.TapOwnCard(i);
                                       // The round may not take the tap, so the result is read
                                       // back from it: true only when this card is now the chosen
                                       // one.
                                       return round_.Cards().Choice() == i;
                                     },
                                     [this](std::optional<table::ExchangeTarget> target) {
                                       round_.DropChosenCard(target);
                                     }});
  }
}

void GameSceneManager::OnPlayerAction(const table::ActionEvent& action, bool) {
  // The readout notes the move before the round applies it, so the name is the one the seat had
  // when the player acted.
  if (readout_) {
    // A negative seat does not count as the own one, even if the own seat index is negative too.
    const bool own = action.sitIndex >= 0 && action.sitIndex == round_.Seats().OwnSitIndex();
    readout_->NoteAction(action, own ? "You" : round_.Seats().OpponentNameAtSeat(action.sitIndex));
  }
  round_.OnPlayerAction(action);
}

// Runs inside the round's own call, so the handlers see the model as it is at that moment. The
// helpers hear the beat first; a Show that leaves the table, as the one for TakeHome does,
// therefore comes after them.
void GameSceneManager::Play(const table::TableBeat& beat) {
  sounds_.Play(beat);
  chat_.Play(beat);
  menu_.Play(beat);
  std::visit([this](const auto& played) { Show(played); }, beat);
}

void GameSceneManager::Show(const table::StatusShown& beat) {
  statusText_->text = beat.text;
  // New text for a popup that is already up just replaces the old text, without opening it a
  // second time.
  if (!statusPopup_->isOpen) statusPopup_->Open();
}

void GameSceneManager::Show(const table::StatusClosed&) { statusPopup_->Close(); }

void GameSceneManager::Show(const table::Toast& beat) { context().views.showToast(beat.text, beat.duration); }

void GameSceneManager::Show(const table::SeatChanged& beat) { DrawSeat(beat.panel); }

void GameSceneManager::Show(const table::ChipsToPot& beat) {
  // The flight starts first, so that its chips count as in flight when DrawPot runs; the other way
  // round the pot would show the bet before it lands.
  animation_.ChipsToPot(beat.panel, beat.amount);
  DrawSeat(beat.panel);
  DrawPot();
}

void GameSceneManager::Show(const table::SeatDealt& beat) {
  // The deal starts before the draw, because DrawSeat ends by letting the animation conceal what
  // is still on its way.
  animation_.Deal(beat.panel);
  DrawSeat(beat.panel);
}

// The drawing on each frame goes on only while turn time is left, so the emptied rings need this
// draw of their own.
void GameSceneManager::Show(const table::TurnTimersReset&) { DrawRings(); }

void GameSceneManager::Show(const table::TurnRunningLow& beat) {
  // Drags exist only on the own cards, so an opponent's turn running low changes nothing here.
  if (beat.panel != table::kOwnPanel) return;
  const table::SeatView& own = *seats_[table::kOwnPanel];
  // Each own card must already carry the drag that AddOwnCardDrags puts on it, as the component is
  // used without a check.
  for (int i = 0; i < own.CardCount(); ++i) own.CardButton(i)->node().GetComponent<table::OwnCardDrag>()->RemoveCopy();
}

void GameSceneManager::Show(const table::ActionBarChanged&) { DrawBar(); }

// The answer may come after the user has left the table, so the scene's token is checked before
// the round is touched. The move is captured by copy: the beat is gone by then, and the round has
// to be told which move was answered.
void GameSceneManager::Show(const table::MoveRequested& beat) {
  const runtime::LifetimeToken scene = context().scene;
  requests_.SendMove(beat.move, [this, scene, move = beat.move](int statusCode, const std::string& message) {
    if (scene.Alive()) round_.OnMoveAnswered(move, statusCode, message);
  });
}

void GameSceneManager::Show(const table::FreeChipsChanged& beat) { context().data.VcoinUpdate(beat.balance); }

void GameSceneManager::Show(const table::PotChanged&) { DrawPot(); }

void GameSceneManager::Show(const table::SideShowPopupOpened& beat) {
  requestdUserNameText_->text = beat.requesterName;
  requestedUserAvtar_->sprite = table::AvatarSprite(beat.requesterAvatar);
  sideShowRequest_->SetAlpha(1.0F);
  sideShowRequest_->SetInteractable(true);
  sideShowRequest_->SetBlocksRaycasts(true);
  // The accept and reject buttons get their state in DrawBar, from the popup state of the model
  // and not from this beat.
  DrawBar();
}

void GameSceneManager::Show(const table::SideShowCountdown& beat) {
  respondTime_->text = beat.text;
  DrawBar();
}

// Alpha alone would only make the popup invisible; without the other two calls it could still
// catch taps meant for the table beneath it.
void GameSceneManager::Show(const table::SideShowPopupClosed&) {
  sideShowRequest_->SetAlpha(0.0F);
  sideShowRequest_->SetInteractable(false);
  sideShowRequest_->SetBlocksRaycasts(false);
}

void GameSceneManager::Show(const table::OwnCardsChanged&) {
  // The redraw is handed over as a callback, which leaves its moment to the slide. Drawn
  // beforehand, the cards would already stand in their new places when the slide begins.
  animation_.SlideOwnCards([this] { DrawSeat(table::kOwnPanel); });
}

void GameSceneManager::Show(const table::OwnChoiceChanged&) {
  DrawSeat(table::kOwnPanel);
  animation_.RaiseOwnCard(round_.Cards().Choice());
  // The highlights behind the open and close card depend on whether a card is chosen, so the bar
  // is drawn again too.
  DrawBar();
}

// As with the deal, the flight starts before the draws, so that both the seat and the middle cards
// are concealed with it already known. The opponent's exchange keeps the same order.
void GameSceneManager::Show(const table::OwnExchange& beat) {
  animation_.OwnExchange(beat);
  DrawSeat(table::kOwnPanel);
  DrawMiddleCards();
}

void GameSceneManager::Show(const table::OpponentExchange& beat) {
  animation_.OpponentExchange(beat);
  DrawSeat(beat.panel);
  DrawMiddleCards();
}

void GameSceneManager::Show(const table::MiddleCardsShown&) { DrawMiddleCards(); }

void GameSceneManager::Show(const table::TableReset&) {
  // Flights stop before anything is drawn, so the draws below are not shaped by the last game's
  // animations and no chips in flight are taken off the pot.
  animation_.StopAll();
  if (readout_) readout_->ClearLastAction();
  DrawAllSeats();
  DrawBar();
  DrawPot();
  // The middle cards of the last game go; the next game's show when its deal ends.
  openCard_->node().SetActive(false);
  closeCard_->node().SetActive(false);
  jokerCardObject_->SetActive(false);
}

void GameSceneManager::Show(const table::WaitingBanner& beat) { constStatusWaitForNextGame_->SetActive(beat.shown); }

void GameSceneManager::Show(const table::TableDetailsShown& beat) {
  roomIdText_->text = beat.roomLabel;
  gameMode_->text = beat.modeLabel;
  tableBootAmountTxt_->text = beat.bootText;
  tableMaxChalAmountTxt_->text = beat.maxChaalText;
  tablePotLimitAmountTxt_->text = beat.potLimitText;
  // Without the open flag only the labels are refreshed, and the popup stays as it is.
  if (beat.open) tableDetilesPopup_->Open();
}

void GameSceneManager::Show(const table::TableDetailsClosed&) { tableDetilesPopup_->Close(); }

void GameSceneManager::Show(const table::PrivatePopupShown& beat) {
  privateRoomCodeGo_->SetActive(true);
  privateRoomCodeTxt_->text = "Room Code: " + beat.roomCode;
  startButtonPrivateTabel_->node().SetActive(beat.isOwner);
  // The ownership goes into the shared game data as well, where code outside this screen can read
  // it.
  context().data.iAmRoomOwner = beat.isOwner;
  if (beat.open) privateRoomPopup_->Open();
}

void GameSceneManager::Show(const table::PrivateStartUsable& beat) {
  startButtonPrivateTabel_->SetInteractable(beat.usable);
}

void GameSceneManager::Show(const table::PrivatePopupClosed&) { privateRoomPopup_->Close(); }

void GameSceneManager::Show(const table::WinnerPopup& beat) {
  winPlayerNameText_->text = beat.name;
  // An amount of zero or less leaves the line blank instead of showing a 0.
  winAmountText_->text = beat.amount > 0 ? std::to_string(beat.amount) : std::string();
  winPlayerAvtar_->sprite = table::AvatarSprite(beat.avatar);
  continueBtn_->node().SetActive(beat.canContinue);
  winPlayerPopup_->Open();
}

void GameSceneManager::Show(const table::ShuffleChecked& beat) {
  deckProofText_->text = beat.verified ? "Shuffle " + beat.detail : "Shuffle mismatch: " + beat.detail;
  deckProofText_->color = beat.verified ? kShuffleVerifiedColour : kShuffleMismatchColour;
}

void GameSceneManager::Show(const table::TakeHome& beat) {
  if (!beat.toast.empty()) context().views.showToast(beat.toast, CommonTimings::kServerMessage);
  // The room's data is reset before the home scene loads, in the same order as for the exit
  // button, so that home does not start with the table just left. Loading comes last because it
  // leaves this scene.
  context().data.ResetGameDataAfterLeavingRoom();
  context().navigation.LoadHomeScene();
}

void GameSceneManager::Show(const table::TourneyClockShown& beat) {
  tourneyTimer_->text = beat.text;
  // The frame is switched on by the clock's beats alone, so a table without a tournament clock
  // does not turn it on here.
  tourneyTimerFrame_->SetActive(true);
}

void GameSceneManager::Show(const table::SeatChatBubble& beat) {
  seats_[static_cast<std::size_t>(beat.panel)]->ShowChat(beat.text);
}

void GameSceneManager::Show(const table::SeatChatBubbleClosed& beat) {
  seats_[static_cast<std::size_t>(beat.panel)]->HideChat();
}

void GameSceneManager::DrawSeat(int panel) {
  const std::size_t at = static_cast<std::size_t>(panel);
  // Only the own panel is given the own cards; the other seats are drawn from their seat state
  // alone.
  seats_[at]->Draw(round_.Seats().Panel(panel), panel == table::kOwnPanel ? &round_.Cards() : nullptr);
  // This has to follow the draw, which shows the seat as the model has it and would undo the
  // concealment.
  animation_.ConcealSeat(panel, round_.Seats().Panel(panel));
}

void GameSceneManager::DrawAllSeats() {
  for (int panel = 0; panel < table::kSeatCount; ++panel) DrawSeat(panel);
}

// Copies the usable flags and labels that the model has worked out, for the bar, the own cards and
// the side show's two buttons together. That is why the side show and card choice handlers call it
// too. Calling it again without a change in the model sets the same values.
void GameSceneManager::DrawBar() {
  const table::ActionBarState& bar = round_.Bar().State();
  footer_->SetActive(bar.shown);
  actionBtnPack_->SetInteractable(bar.pack);
  actionBtnChal_->SetInteractable(bar.chaal);
  actionBtnChal2x_->SetInteractable(bar.chaal2x);
  actionBtnSideShow_->SetInteractable(bar.sideShow);
  plusIconBtn_->SetInteractable(bar.plus);
  minusIconBtn_->SetInteractable(bar.minus);
  betChipsText_->text = bar.betText;
  sideShowText_->text = bar.sideShowLabel;
  openCardBtn_->SetInteractable(bar.exchangeTargets);
  closeCardBtn_->SetInteractable(bar.exchangeTargets);
  const table::SeatView& own = *seats_[table::kOwnPanel];
  for (int i = 0; i < own.CardCount(); ++i) own.CardButton(i)->SetInteractable(bar.ownCards);
  const bool chosen = round_.Cards().Choice().has_value();
  // A target lights up only when it can be used and there is a card to put on it; either condition
  // alone is not enough.
  openCardHighlightBg_->SetActive(bar.exchangeTargets && chosen);
  closeCardHighlightBg_->SetActive(bar.exchangeTargets && chosen);
  const table::SideShowPopupState& popup = round_.Bar().SideShowPopup();
  acceptBtn_->SetInteractable(popup.acceptUsable);
  rejectBtn_->SetInteractable(popup.rejectUsable);
}

void GameSceneManager::DrawPot() {
  // The model's pot less the chips still flying: with a pot of 500 and 100 in flight it shows 400,
  // and 500 on the redraw after they land. The floor of 0 keeps a negative number off the screen
  // when more chips are in flight than the pot holds.
  potAmountText_->text = std::to_string(std::max<std::int64_t>(0, round_.Bar().Pot() - animation_.ChipsInFlight()));
  potLimitText_->text = fmt::format("Pot Limit {}", round_.Bar().Limits().maxPotAmount);
}

void GameSceneManager::DrawMiddleCards() {
  const table::OwnCards& cards = round_.Cards();
  // An empty code means there is no such card: its object is hidden and no sprite is looked up for
  // it.
  openCard_->node().SetActive(!cards.OpenCard().empty());
  if (!cards.OpenCard().empty()) openCard_->sprite = table::CardSprite(cards.OpenCard());
  // The close card has no code of its own here; it shows exactly when there is an open card.
  closeCard_->node().SetActive(!cards.OpenCard().empty());
  jokerCardObject_->SetActive(!cards.WildJokerCard().empty());
  if (!cards.WildJokerCard().empty()) jokerCard_->sprite = table::CardSprite(cards.WildJokerCard());
  animation_.ConcealMiddleCards();
}

void GameSceneManager::DrawRings() {
  const std::optional<int> turn = round_.TurnPanel();
  const double fill = round_.TurnFill();
  for (int panel = 0; panel < table::kSeatCount; ++panel) {
    // An empty turn equals no panel, so without a timer every ring is drawn as not in turn. After
    // a timer has run out its panel is still set, and that ring is drawn with a fill of 0.
    seats_[static_cast<std::size_t>(panel)]->DrawRing(turn == panel, fill);
  }
}

}  // namespace tarvolo
