/*
 * Runs a card table from the player's side: it takes the server's pushed events and the player's
 * taps, keeps the table's state and turns both into beats for the screen. Open must come first;
 * most handlers ignore events before it or after TakeHome has closed the table. A status change
 * replaces the stored table and enters one state, which refills the seats from it where needed.
 * Delayed steps sit in task handles, so that a later state can cancel them. Seats, bar, cards,
 * timer and shuffle check are separate parts that are coordinated here.
 */
#include "client/core/table/model/TableRound.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "client/core/model/CardArrangement.h"
#include "client/core/model/Log.h"
#include "client/core/table/model/TableTimings.h"
#include "common/wire/EnumNames.h"

namespace tarvolo::table {
namespace {

constexpr const char* kSomethingWentWrong = "Something went wrong";

// Tells the shuffle check how many cards each dealt seat took: four in Tv4, three in the other
// modes.
int CardsPerHand(GameMode mode) { return mode == GameMode::Tv4 ? 4 : 3; }

// The upper bound is excluded: with a count of 3, the values 0, 1 and 2 pass, while 3 and -1 fail.
bool InRange(int value, int count) { return value >= 0 && value < count; }

// The number after the first "_" of a room identifier ("Tv3_1042_7" gives "1042"); the whole identifier when
// it has no such part.
std::string RoomNumber(const std::string& roomId) {
  const auto first = roomId.find('_');
  if (first == std::string::npos) {
    Log(fmt::format("Table: the room identifier \"{}\" has no \"_\" part", roomId));
    return roomId;
  }
  const auto second = roomId.find('_', first + 1);
  // In "Tv3_1042_7" the separators are at 3 and 8, so 8 - 3 - 1 = 4 characters are taken from
  // position 4. Without a second "_" the rest of the identifier is taken.
  return roomId.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::string Capitals(std::string_view text) {
  std::string upper(text);
  // The parameter is unsigned char because std::toupper is undefined for negative values, which a
  // plain char can hold.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

// Counts the seats taking part in the round, which gives the number of hands the committed deck
// was dealt into.
int NotIdleCount(const std::vector<Player>& players) {
  return static_cast<int>(std::count_if(players.begin(), players.end(), [](const Player& player) {
    return player.Status != static_cast<int>(PlayerStatus::idle);
  }));
}

}  // namespace

// The parts keep references to the clock, the beats and each other, so the members they are given
// must be declared before them. The timer's callback captures this, so the object has to stay
// where it was built.
TableRound::TableRound(runtime::TaskScheduler& tasks, const runtime::Clock& clock, TableBeats& beats)
    : clock_(tasks, clock),
      beats_(beats),
      statusLine_(clock_, beats),
      seats_(beats),
      bar_(clock_, beats, statusLine_, seats_),
      cards_(clock_, beats),
      turnTimer_(clock_, beats,
                 [this](int panel) {
                   // The timer runs for opponents too, but the bar belongs to the own seat, so
                   // calls for other panels change nothing here.
                   if (panel == kOwnPanel) CloseBar();
                 }),
      chat_(clock_, beats, seats_),
      tourneyClock_(clock_, beats) {}

// Laying out and the statuses.

void TableRound::Open(const TableOpening& opening) {
  // Sets up the table from the join acknowledgement, once per object. The order matters: limits
  // and amounts first, then the seats, then the status, because applying the status reads all of
  // them. A table that cannot be used ends in TakeHome, after which the remaining steps are
  // skipped.
  if (open_) {
    Log("Table: the table is already open");
    return;
  }
  open_ = true;
  seats_.SetOwnUser(opening.ownUserId);
  table_ = opening.join.table;
  // The mode and kind arrive as plain integers, so they are checked before the casts below turn
  // them into enumerators.
  if (!CheckTable(table_)) return;
  type_ = static_cast<GameType>(table_.GameType);
  mode_ = static_cast<GameMode>(table_.GameMode);
  cards_.SetMode(mode_);
  bar_.SetLimits({type_, table_.BootAmount, table_.MaxChaalAmount, table_.MaxPotAmount});
  bar_.SetFreeChips(opening.freeChips);
  // When the join names no chaal amount, the boot is the amount to start from: with a boot of 10
  // both the bar and the last bet begin at 10.
  bar_.SetChaalAmount(opening.join.chaalAmount.value_or(table_.BootAmount));
  lastBootAmount_ = table_.BootAmount;
  lastBetAmount_ = opening.join.chaalAmount.value_or(table_.BootAmount);
  // A tourney that is still waiting stops here, with no seats filled and no status applied.
  // OnTourneyLive closes the waiting room later, and the following status changes bring the
  // players.
  if (opening.tourneyWaiting) {
    beats_.Play(TourneyWaitingRoom{true});
    return;
  }
  if (!FillSeats()) return;
  if (type_ == GameType::Tourny && opening.tourneyTimeLeft) tourneyClock_.Start(*opening.tourneyTimeLeft);
  // Set before ResetScreen and OpenPrivatePopup, since the waiting banner and the choice of popup
  // both depend on it.
  status_ = opening.join.status;
  if (type_ != GameType::Tourny) {
    ResetScreen();
    ShowTableDetails(true);
  }
  // Comes after ResetScreen, which closes the private popup and shows the bar and would undo this
  // step.
  if (table_.IsPrivate) OpenPrivatePopup(opening);
  ApplyJoinStatus(opening);
  // Applying the status can take the player home, for example on a cancelled game, and nothing
  // more may be shown then.
  if (closed_) return;
  bar_.AddToPot(0);
  // The seats are filled by now, so the requester of a pending side show can be found.
  if (opening.sideShowRequesterUserId != -1) {
    if (const auto panel = seats_.OpponentPanelOfUser(opening.sideShowRequesterUserId)) {
      bar_.OpenSideShowRequest(*seats_.Panel(*panel).player);
    } else {
      Log(fmt::format("Table: the side show requester {} has no seat", opening.sideShowRequesterUserId));
    }
  }
}

// Accepts the modes and kinds 0 to 2. On false the player has already been sent home, so the
// caller just returns.
bool TableRound::CheckTable(const JoinData& table) {
  if (!InRange(table.GameMode, 3) || !InRange(table.GameType, 3)) {
    Log(fmt::format("Table: game mode {} or table kind {} is unknown", table.GameMode, table.GameType));
    TakeHome(HomeReason::TableUnusable, kSomethingWentWrong);
    return false;
  }
  return true;
}

// Applies the status found at the join and adds what a player who was present would already have
// seen, such as the crown and the own cards.
void TableRound::ApplyJoinStatus(const TableOpening& opening) {
  bar_.SetSideShowLabel(seats_.PlayingOpponents());
  ApplyStatus(opening.join, true);
  if (closed_) return;
  switch (opening.join.status) {
    case GameStatus::roundstart:
      // Stored cards are handed over after ApplyStatus, because entering the round start sets the
      // joker they are ordered by and the commitment they are noted against.
      if (opening.storedOwnCards) OnOwnCards(*opening.storedOwnCards);
      seats_.SetCrown(type_);
      break;
    case GameStatus::roundend:
    case GameStatus::gameover: seats_.SetCrown(type_); break;
    default: break;
  }
}

// Leads each status to its handler. Where the status came from matters only to the round start,
// which collects no boot and deals no cards one by one after a join.
void TableRound::ApplyStatus(const StatusChange& change, bool fromJoin) {
  switch (change.status) {
    case GameStatus::waitingforopponents: EnterWaiting(change); break;
    case GameStatus::roundsetup: EnterSetup(); break;
    case GameStatus::roundstart: EnterRoundStart(change, fromJoin); break;
    case GameStatus::roundend: EnterRoundEnd(change); break;
    case GameStatus::gamecancel: EnterGameCancel(change); break;
    case GameStatus::gameover: EnterGameOver(change); break;
    case GameStatus::idle: break;
  }
}

void TableRound::OnStatusChange(const StatusChange& change) {
  if (closed_ || !open_) {
    Log("Table: a status change for a table that is not shown is ignored");
    return;
  }
  // The status and the table are replaced before the handler runs, since the handlers fill the
  // seats and read the amounts from these members and not from the event.
  status_ = change.status;
  table_ = change.table;
  ApplyStatus(change, false);
}

// Shows the plain text first, so that something stands there when no remaining time was sent. A
// countdown from an earlier waiting status is cancelled, or two would write to the same line.
void TableRound::EnterWaiting(const StatusChange& change) {
  statusLine_.ShowStatic("Waiting for opponents");
  waitingCountdown_.Cancel();
  // Infinity and NaN would never reach the stop test in WaitingStep: infinity minus 1 stays
  // infinity, and NaN <= 0 is false.
  if (change.leftWaitingSeconds && std::isfinite(*change.leftWaitingSeconds)) {
    WaitingStep(*change.leftWaitingSeconds);
  }
}

// Shows the remaining time and schedules itself with one less. Started with 3 it shows 3, 2 and 1
// and stops at 0; the menu is locked at 1. One handle holds the next step, so cancelling it ends
// the whole chain.
void TableRound::WaitingStep(double seconds) {
  if (seconds <= 0) return;
  if (seconds == 1) beats_.Play(MenuUsable{false});
  statusLine_.ShowStatic(fmt::format("Waiting for opponents {}", seconds));
  waitingCountdown_ = clock_.After(TableTimings::kWaitingCountdownStep, [this, seconds] { WaitingStep(seconds - 1); });
}

void TableRound::EnterSetup() {
  ResetForNextGame();
  ShowTableDetails(false);
}

// Brings the table back to the state before a deal. The pending tasks go first, so that no winner,
// deal step or start screen of the last round appears on the new one.
void TableRound::ResetForNextGame() {
  nextGameDelay_.Cancel();
  winnerDelay_.Cancel();
  startScreen_.Cancel();
  for (TaskHandle& step : dealSteps_) step.Cancel();
  dealSteps_.clear();
  // A commitment still held here belongs to a round that was not revealed; keeping it would mix it
  // up with the next round's.
  if (shuffle_.HasCommitment()) {
    Log("Table: the last round's shuffle was never revealed");
    shuffle_.Forget();
  }
  bar_.SetPot(0);
  lastBetAmount_ = table_.BootAmount;
  ResetScreen();
  if (!FillSeats()) return;
  cards_.Clear();
  bar_.ClearGameLimits();
  bar_.CloseSideShowRequest();
  currentTurnIndex_ = -1;
  isMyTurn_ = false;
  for (int panel = 0; panel < kSeatCount; ++panel) {
    // An opponent's shown cards may still be waiting to turn back; without the cancel that task
    // would act on a panel that has just been hidden.
    cardsTurnBack_[static_cast<std::size_t>(panel)].Cancel();
    seats_.HideCards(panel);
  }
  waitingCountdown_.Cancel();
}

void TableRound::ResetScreen() {
  beats_.Play(TableReset{});
  bar_.SetBetText(std::to_string(table_.BootAmount));
  statusLine_.Close();
  beats_.Play(PrivatePopupClosed{});
  bar_.SetShown(true);
  beats_.Play(WaitingBanner{false});
  const Player* own = seats_.OwnPlayer();
  // An own player who is idle during a running or just finished round has to wait for the next
  // one, which the banner says. During the round setup the status differs, so the banner stays
  // off.
  if (own && own->Status == static_cast<int>(PlayerStatus::idle) &&
      (status_ == GameStatus::roundstart || status_ == GameStatus::roundend)) {
    beats_.Play(WaitingBanner{true});
  }
}

// Stores the round's data at once and leaves the visible start to SetStartScreen after a delay.
// Own cards or a turn change may arrive in between, so whatever they depend on is set here.
void TableRound::EnterRoundStart(const StatusChange& change, bool fromJoin) {
  roundId_ = change.roundId;
  dealerSitIndex_ = change.dealSitIndex;
  cards_.SetMiddleCards(change.openCard, change.closeCard);
  // The time left starts as the full turn; SetStartScreen replaces it when the event gives a
  // smaller remainder, as after a join in mid-turn.
  turnTimeInSeconds_ = leftTurnTimeInSeconds_ = change.turnTimeInSeconds;
  bar_.SetPot(0);
  statusLine_.Close();
  beats_.Play(PrivatePopupClosed{});
  if (!FillSeats()) return;
  seats_.SetDealer(dealerSitIndex_);
  // The joker is known at once, so own cards arriving before the start screen are ordered for it.
  if (mode_ == GameMode::TvJ) cards_.SetWildJoker(change.wildJokerCard);
  turnChangedSinceRoundStart_ = false;
  if (!change.deckCommitment.empty()) {
    // After a join the seats that were dealt may have left since: every seat counts.
    shuffle_.Commit(change.deckCommitment, fromJoin ? kSeatCount : NotIdleCount(table_.Players), CardsPerHand(mode_));
  }
  // A joining player finds the boots already paid, so they are not moved a second time.
  if (!fromJoin) CollectBoot();
  startScreen_.Cancel();
  // The event is captured by value, because the caller's reference may be gone when the task runs.
  startScreen_ =
      clock_.After(TableTimings::kStartScreenDelay, [this, change, fromJoin] { SetStartScreen(change, fromJoin); });
}

// Moves one boot from each occupied seat into the pot, which EnterRoundStart has just set to 0:
// four seats with a boot of 10 bring in 40.
void TableRound::CollectBoot() {
  const std::int64_t boot = table_.BootAmount;
  for (int panel = 0; panel < kSeatCount; ++panel) {
    if (!seats_.Panel(panel).Occupied()) continue;
    seats_.PayBoot(panel, boot);
    beats_.Play(SoundPlayed{TableSound::PlaceBet});
    bar_.AddToPot(boot);
  }
  // Compares with the highest boot so far, so a rise from 10 to 20 is announced once, in real
  // money games only. The stored value moves up for the other kinds too.
  if (lastBootAmount_ < table_.BootAmount) {
    lastBootAmount_ = table_.BootAmount;
    if (type_ == GameType::RealMoney) statusLine_.ShowToast("Boot Amount Double", TableTimings::kBootDoubleToast);
  }
}

// Runs after the start delay and shows the turn, the pot and the cards. Amounts missing from the
// event leave the values set earlier in place.
void TableRound::SetStartScreen(const StatusChange& change, bool fromJoin) {
  // A turn change that came in the meantime is newer than the round start's turn.
  if (!turnChangedSinceRoundStart_) {
    if (change.chaalAmount) bar_.SetChaalAmount(*change.chaalAmount);
    if (change.leftTurnTimeInSeconds) leftTurnTimeInSeconds_ = *change.leftTurnTimeInSeconds;
    if (change.turnSitIndex) currentTurnIndex_ = *change.turnSitIndex;
  }
  if (type_ == GameType::RealMoney) {
    // Stored for DeclareWinners, which compares it with the number of games in the bundle.
    gamesCompleted_ = change.numberOfGamesCompleted;
    if (gamesCompleted_ > 0) seats_.SetCrown(type_);
  }
  if (change.potAmount) {
    // The pot sent by the server replaces the sum gathered from the boots.
    bar_.SetPot(*change.potAmount);
  } else {
    bar_.AddToPot(0);
  }
  // When a turn change has arrived meanwhile, OnTurnChange has already started that turn, and
  // starting it again here would restart its timer.
  if (currentTurnIndex_ != -1 && !turnChangedSinceRoundStart_) SetTurn(currentTurnIndex_);
  if (fromJoin) {
    ShowCardsAtOnce();
  } else {
    Deal();
  }
}

// Deals seat by seat on the clock. If panels 0, 1 and 3 are playing, the order is 0, 1, 3 with the
// own seat at index 0 and 1, 3, 0 otherwise; they are dealt after 0, 1 and 2 pauses and the middle
// cards follow after 3.
void TableRound::Deal() {
  // The deal goes round from seat 0: the own seat first when it is seat 0, otherwise last.
  std::vector<int> order;
  if (seats_.OwnSitIndex() == 0) order.push_back(kOwnPanel);
  for (int panel = 1; panel < kSeatCount; ++panel) order.push_back(panel);
  if (seats_.OwnSitIndex() != 0) order.push_back(kOwnPanel);
  std::erase_if(order, [this](int panel) { return !seats_.Panel(panel).Playing(); });

  const auto dealSeat = [this](int panel) {
    if (panel == kOwnPanel) {
      // The own faces are empty here, as the card codes come separately through OnOwnCards.
      seats_.ShowFaces(kOwnPanel, {});
    } else {
      seats_.ShowBacks(panel);
    }
    beats_.Play(SeatDealt{panel});
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Duration at = static_cast<int>(i) * TableTimings::kDealSeatPause;
    if (i == 0) {
      dealSeat(order[i]);
      dealSteps_.push_back(clock_.After(TableTimings::kDealToGathering + TableTimings::kDealToPlace,
                                        [this] { beats_.Play(MenuUsable{true}); }));
    } else {
      // The helper and the panel are copied into the task, since both are locals that are gone
      // when it runs.
      dealSteps_.push_back(clock_.After(at, [dealSeat, panel = order[i]] { dealSeat(panel); }));
    }
  }
  const Duration middle = static_cast<int>(order.size()) * TableTimings::kDealSeatPause;
  dealSteps_.push_back(clock_.After(middle, [this] { beats_.Play(MiddleCardsShown{}); }));
}

// The counterpart of Deal for a join: the cards were dealt before the player came, so seats,
// middle cards and menu appear without pauses.
void TableRound::ShowCardsAtOnce() {
  for (int panel = 0; panel < kSeatCount; ++panel) {
    if (!seats_.Panel(panel).Playing()) continue;
    if (panel == kOwnPanel) {
      seats_.ShowFaces(kOwnPanel, {});
    } else {
      seats_.ShowBacks(panel);
    }
  }
  beats_.Play(MiddleCardsShown{});
  beats_.Play(MenuUsable{true});
}

// Closes the play, checks the revealed deck and then declares the winners, with a delay when the
// pot limit was reached. A missing pot amount keeps the pot shown so far.
void TableRound::EnterRoundEnd(const StatusChange& change) {
  bar_.SetPot(change.potAmount.value_or(bar_.Pot()));
  CloseBar();
  bar_.CloseSideShowRequest();
  isMyTurn_ = false;
  roundId_ = change.roundId;
  dealerSitIndex_ = change.dealSitIndex;
  cards_.SetMiddleCards(change.openCard, change.closeCard);
  // Updated before DeclareWinners, which decides from it whether another game follows.
  if (type_ == GameType::RealMoney) gamesCompleted_ = change.numberOfGamesCompleted;
  if (change.deckReveal) {
    if (auto verdict = shuffle_.Reveal(*change.deckReveal)) {
      shuffleVerdict_ = verdict;
      beats_.Play(*verdict);
      // A shuffle that does not hold is shown to the player at once, not only when the details are opened.
      if (!verdict->verified) ShowTableDetails(true);
    }
  } else if (shuffle_.HasCommitment()) {
    Log("Table: the round ended without revealing its committed deck");
    shuffle_.Forget();
  }
  winnerDelay_.Cancel();
  if (bar_.ReachedMaxPot()) {
    winnerDelay_ = clock_.After(TableTimings::kWinnerDelayAtPotLimit, [this] { DeclareWinners(); });
  } else {
    DeclareWinners();
  }
}

// Refills the seats from the round-end table, so that the results, hands and wins it carries are
// the ones shown. It may run from the delayed task, which is why a reset cancels that task.
void TableRound::DeclareWinners() {
  if (!FillSeats()) return;
  StopAllTurnTimers();
  for (int panel = 0; panel < kSeatCount; ++panel) {
    const SeatPanel& seat = seats_.Panel(panel);
    if (!seat.Occupied()) continue;
    const Player player = *seat.player;
    // Opponents who packed keep their cards hidden unless they won. The cards shown stay open, as
    // no turning back is asked for.
    if (panel != kOwnPanel && (player.IsGameWon || seat.Playing())) {
      RevealOpponentCards(panel, player.Cards, false);
    }
    if (!player.IsGameWon) {
      seats_.MarkLoser(panel);
      continue;
    }
    seats_.MarkWinner(panel);
    beats_.Play(SeatWon{panel});
    statusLine_.ShowToast(player.Hand.Name.empty()
                              ? fmt::format("{} has won the game.", player.Name)
                              : fmt::format("{} has won the game with a {}.", player.Name, player.Hand.Name),
                          TableTimings::kWinnerToast);
    beats_.Play(SoundPlayed{TableSound::Winner});
  }
  seats_.SetCrown(type_);
  // After the last game of a real money bundle, say 3 completed of 3, no next game is announced;
  // the game over status brings the prize winner.
  const bool bundleOver = type_ == GameType::RealMoney && table_.NumberOfGames == gamesCompleted_;
  if (bundleOver) return;
  const Duration delay = bar_.ReachedMaxPot() ? TableTimings::kNextGameDelayAtPotLimit : TableTimings::kNextGameDelay;
  nextGameDelay_.Cancel();
  nextGameDelay_ = clock_.After(
      delay, [this] { statusLine_.ShowCountdown("Next Game Begins in ", TableTimings::kNextGameCountdownFrom); });
}

// Only a freemium table reports an amount won or lost. If the own user is not in the list, the
// value stays empty, which differs from an amount of 0.
void TableRound::EnterGameCancel(const StatusChange& change) {
  std::optional<std::int64_t> wonLost;
  if (type_ == GameType::Freemium) {
    for (const PlayerWonLost& entry : change.wonLost) {
      if (entry.UserId == seats_.OwnUserId()) {
        wonLost = entry.WonLostAmount;
        break;
      }
    }
  }
  TakeHome(HomeReason::GameCancelled, "Opponent not found, Game has been canceled", wonLost);
}

void TableRound::EnterGameOver(const StatusChange&) {
  CloseBar();
  switch (type_) {
    case GameType::RealMoney: {
      if (!FillSeats()) return;
      const auto found = std::find_if(table_.Players.begin(), table_.Players.end(),
                                      [](const Player& player) { return player.IsPrizePoolWon; });
      // Without a prize winner in the list an empty Player is used. The test for user id 0 below
      // keeps such an entry from being taken for the own user.
      const Player winner = found == table_.Players.end() ? Player{} : *found;
      beats_.Play(WinnerPopup{winner.UserId, winner.Name, winner.ProfileImage, winner.WonPrizePoolAmount,
                              winner.UserId != 0 && winner.UserId == seats_.OwnUserId(), !table_.IsPrivate});
      beats_.Play(SoundPlayed{TableSound::Winner});
      break;
    }
    case GameType::Tourny: TakeHome(HomeReason::TourneyOver, "Tourney Game Over"); break;
    case GameType::Freemium: break;
  }
}

// Sends the details and starts their closing time afresh, so a second call keeps them up for the
// full time instead of being cut short by the first call's task.
void TableRound::ShowTableDetails(bool open) {
  beats_.Play(TableDetailsShown{"#" + RoomNumber(table_.RoomId), Capitals(EnumName(mode_)),
                                fmt::format("Boot Amount : {}", table_.BootAmount),
                                fmt::format("Max Chal Amount : {}", table_.MaxChaalAmount),
                                fmt::format("Pot Limit Amount : {}", table_.MaxPotAmount), open});
  detailsClose_.Cancel();
  detailsClose_ = clock_.After(TableTimings::kTableDetailsShown, [this] { beats_.Play(TableDetailsClosed{}); });
}

void TableRound::OpenPrivatePopup(const TableOpening& opening) {
  const bool owner = opening.ownUserId == opening.creatorUserId;
  const bool beforeFirstGame = status_ == GameStatus::idle || status_ == GameStatus::waitingforopponents;
  beats_.Play(PrivatePopupShown{opening.privateRoomCode, owner, beforeFirstGame});
  if (!beforeFirstGame) return;
  if (owner) {
    privateStartCheck_.Cancel();
    // Looks at the stored player list at each tick and sends a beat only when the answer changes.
    // The empty first value makes the first tick report: with a minimum of 3 and two players it
    // sends false, then true once a third has joined.
    privateStartCheck_ = clock_.Every(TableTimings::kPrivateStartCheck,
                                      [this, minPlayers = opening.minPlayers, last = std::optional<bool>()]() mutable {
                                        const bool usable = static_cast<int>(table_.Players.size()) >= minPlayers;
                                        if (last == usable) return;
                                        last = usable;
                                        beats_.Play(PrivateStartUsable{usable});
                                      });
  }
  // The bar stays hidden until ResetScreen shows it again for the first game.
  bar_.SetShown(false);
}

// Ends the table for the player. The closed flag is set first and makes a second call do nothing,
// so the first reason and toast are the ones that count. Callers have to stop their own work
// afterwards.
void TableRound::TakeHome(HomeReason reason, std::string toast, std::optional<std::int64_t> wonLost) {
  if (closed_) return;
  closed_ = true;
  for (TaskHandle* task :
       {&waitingCountdown_, &startScreen_, &winnerDelay_, &nextGameDelay_, &detailsClose_, &privateStartCheck_}) {
    task->Cancel();
  }
  for (TaskHandle& step : dealSteps_) step.Cancel();
  turnTimer_.Reset();
  statusLine_.Close();
  bar_.CloseSideShowRequest();
  // The name is qualified because inside this method plain TakeHome means the method and not the
  // beat.
  beats_.Play(table::TakeHome{reason, std::move(toast), wonLost});
}

// Seats and turns.

bool TableRound::FillSeats() {
  if (seats_.Fill(table_.Players)) return true;
  TakeHome(HomeReason::TableUnusable, kSomethingWentWrong);
  return false;
}

// Gives the turn to a seat and starts its timer with the full and the remaining time: 30 and 12
// after a join with 12 seconds left. The bar opens for the own seat and closes for an opponent's.
void TableRound::SetTurn(int sitIndex) {
  currentTurnIndex_ = sitIndex;
  if (OwnSeatIs(sitIndex)) {
    turnTimer_.Start(kOwnPanel, std::chrono::seconds(turnTimeInSeconds_), std::chrono::seconds(leftTurnTimeInSeconds_));
    isMyTurn_ = true;
    bar_.Open();
    return;
  }
  isMyTurn_ = false;
  CloseBar();
  // The old timer is stopped before the search, or it would go on at the previous seat when nobody
  // is shown at the new one.
  turnTimer_.Reset();
  if (const auto panel = seats_.OpponentPanelOfSeat(sitIndex)) {
    turnTimer_.Start(*panel, std::chrono::seconds(turnTimeInSeconds_), std::chrono::seconds(leftTurnTimeInSeconds_));
  } else {
    Log(fmt::format("Table: the turn went to seat {}, where nobody is shown", sitIndex));
  }
}

void TableRound::StopAllTurnTimers() { turnTimer_.Reset(); }

// Moves a bet from a seat into the pot. A bet from a seat with no panel still counts: 40 from
// there is logged and added, so the pot stays right. Zero, which a missing bet amount becomes,
// moves nothing.
void TableRound::Pay(int sitIndex, std::int64_t amount) {
  if (amount <= 0) {
    Log(fmt::format("Table: seat {} bet {}, which is nothing to move", sitIndex, amount));
    return;
  }
  if (const auto panel = seats_.PanelOfSeat(sitIndex)) {
    seats_.Pay(*panel, amount);
  } else {
    Log(fmt::format("Table: seat {} bet {}, but nobody is shown there", sitIndex, amount));
  }
  bar_.AddToPot(amount);
}

void TableRound::RevealOpponentCards(int panel, const std::vector<std::string>& cards, bool turnBackLater) {
  TaskHandle& turnBack = cardsTurnBack_[static_cast<std::size_t>(panel)];
  // Cancelled first, so that the task of an earlier reveal does not turn back the cards shown now.
  turnBack.Cancel();
  if (cards.empty()) return;
  // The first character of the joker's code serves as its rank; other modes and an unknown joker
  // are arranged without one.
  const char16_t joker =
      mode_ == GameMode::TvJ && !cards_.WildJokerCard().empty() ? cards_.WildJokerCard().front() : kNoJokerRank;
  seats_.ShowFaces(panel, ArrangeCards(cards, mode_, joker));
  if (!turnBackLater || status_ == GameStatus::roundend) return;
  // The status is read again when the task runs, because the round may have ended while the cards
  // were open.
  turnBack = clock_.After(TableTimings::kOpponentCardsTurnBack,
                          [this, panel] { seats_.TurnCardsBack(panel, status_ == GameStatus::roundstart); });
}

std::string TableRound::SeatName(int sitIndex) const {
  return OwnSeatIs(sitIndex) ? seats_.OwnName() : seats_.OpponentNameAtSeat(sitIndex);
}

void TableRound::OnPlayerJoined(const Player& player) {
  if (closed_ || !open_) return;
  if (player.UserId == 0) {
    Log("Table: a joining player without a user id is ignored");
    return;
  }
  // A player who already has a panel is not listed again, so a repeated event has no effect.
  if (seats_.PanelOfUser(player.UserId)) return;
  // Listed even when no empty panel is found, because the next FillSeats and the private start
  // check read this list.
  table_.Players.push_back(player);
  if (seats_.ShowOnFirstEmptyOpponent(player)) {
    statusLine_.ShowToast(player.Name + " has now joined the table", TableTimings::kSeatToast);
  }
}

void TableRound::OnPlayerLeft(int userId) {
  if (closed_ || !open_) return;
  if (userId == seats_.OwnUserId()) {
    TakeHome(HomeReason::LeftTable, "");
    return;
  }
  const auto listed = std::find_if(table_.Players.begin(), table_.Players.end(),
                                   [userId](const Player& player) { return player.UserId == userId; });
  // Removed from the list as well as from the panel, or the next FillSeats would seat the player
  // again.
  if (listed != table_.Players.end()) table_.Players.erase(listed);
  const auto panel = seats_.OpponentPanelOfUser(userId);
  if (!panel) return;
  // The name is read here because the panel is emptied below.
  statusLine_.ShowToast(seats_.Panel(*panel).player->Name + " has now left the table", TableTimings::kSeatToast);
  if (turnTimer_.Panel() == panel) turnTimer_.Reset();
  seats_.HideCrown(*panel);
  seats_.Empty(*panel);
}

void TableRound::OnOwnCards(std::vector<std::string> codes) {
  if (closed_) return;
  cards_.Arrive(std::move(codes));
  // Reads the cards back from the hand, so the shuffle check notes them as the hand holds them.
  shuffle_.NoteOwnCards(cards_.Cards());
}

// Starts the next turn with the full time. The flag tells a start screen still pending that its
// turn, time and chaal amount are out of date.
void TableRound::OnTurnChange(const TurnChange& turn) {
  if (closed_ || !open_) return;
  turnChangedSinceRoundStart_ = true;
  cards_.ClearChoice();
  bar_.SetChaalAmount(turn.chaalAmount);
  lastBetAmount_ = turn.chaalAmount;
  leftTurnTimeInSeconds_ = turnTimeInSeconds_;
  bar_.SetSideShowLabel(seats_.PlayingOpponents());
  SetTurn(turn.turnSitIndex);
  bar_.CloseSideShowRequest();
}

// Moves.

void TableRound::OnPlayerAction(const ActionEvent& action) {
  // Shows a move that the server reports, the own ones included; seats and pot change here and not
  // when the player taps. The running timer stops for each action, and the next turn change starts
  // a new one.
  if (closed_ || !open_) return;
  StopAllTurnTimers();
  bool increased = false;
  const bool exchange = action.action == PlayerAction::exchangecardwithopencard ||
                        action.action == PlayerAction::exchangecardwithclosecard;
  if (exchange) {
    const int bet = action.betAmount.value_or(0);
    // Compared before the last bet is overwritten: after a bet of 20, an exchange for 40 counts as
    // an increase and another for 40 does not.
    increased = lastBetAmount_ < bet;
    lastBetAmount_ = bet;
  }
  switch (action.action) {
    // Returns instead of breaking, since a pack places no bet and gets no bet sound.
    case PlayerAction::pack: ReportPack(action); return;
    case PlayerAction::chaal: ReportChaal(action, false); break;
    case PlayerAction::chaal2x: ReportChaal(action, true); break;
    case PlayerAction::exchangecardwithopencard: ReportExchange(action, ExchangeTarget::OpenCard, increased); break;
    case PlayerAction::exchangecardwithclosecard: ReportExchange(action, ExchangeTarget::CloseCard, increased); break;
    case PlayerAction::sideshowrequest: ReportSideShowRequest(action); break;
    case PlayerAction::sideshowresponse: ReportSideShowResponse(action); break;
    case PlayerAction::show: ReportShow(action); break;
  }
  beats_.Play(SoundPlayed{TableSound::PlaceBet});
}

void TableRound::ReportPack(const ActionEvent& action) {
  if (action.userId == seats_.OwnUserId()) {
    CloseBar();
    seats_.MarkPacked(kOwnPanel);
    return;
  }
  if (const auto panel = seats_.PanelOfUser(action.userId)) seats_.MarkPacked(*panel);
}

void TableRound::ReportChaal(const ActionEvent& action, bool doubled) {
  const int amount = action.betAmount.value_or(0);
  bar_.NoteReportedChaal(amount);
  if (OwnSeatIs(action.sitIndex)) {
    CloseBar();
    Pay(action.sitIndex, amount);
    if (doubled) bar_.ShowIncreaseToast(amount, seats_.OwnName());
    return;
  }
  if (doubled) bar_.ShowIncreaseToast(amount, SeatName(action.sitIndex));
  Pay(action.sitIndex, amount);
}

void TableRound::ReportShow(const ActionEvent& action) {
  if (OwnSeatIs(action.sitIndex)) CloseBar();
  Pay(action.sitIndex, action.betAmount.value_or(0));
}

void TableRound::ReportSideShowRequest(const ActionEvent& action) {
  const bool ownRequest = OwnSeatIs(action.sitIndex);
  if (ownRequest) CloseBar();
  Pay(action.sitIndex, action.betAmount.value_or(0));
  const int responder = action.responderUserId.value_or(0);
  std::string requesterName;
  std::string responderName;
  // When the own user is asked, the popup opens and names the requester; other players only see
  // the toast. A requester without a panel leaves the name empty.
  if (responder == seats_.OwnUserId()) {
    const auto panel = seats_.OpponentPanelOfSeat(action.sitIndex);
    const Player requester = panel ? *seats_.Panel(*panel).player : Player{};
    bar_.OpenSideShowRequest(requester);
    requesterName = requester.Name;
    responderName = seats_.OwnName();
  } else {
    requesterName = ownRequest ? seats_.OwnName() : seats_.OpponentNameAtSeat(action.sitIndex);
    responderName = seats_.OpponentNameOfUser(responder);
  }
  statusLine_.ShowToast(fmt::format("{} has requested {} for sideshow", requesterName, responderName),
                        TableTimings::kBetToast);
}

void TableRound::ReportSideShowResponse(const ActionEvent& action) {
  const std::string name = SeatName(action.sitIndex);
  // An answer without the accepted field reads as a rejection.
  statusLine_.ShowToast(name + (action.isAccepted.value_or(false) ? " has accepted the side show request"
                                                                  : " has rejected the side show request"),
                        TableTimings::kBetToast);
}

void TableRound::ReportExchange(const ActionEvent& action, ExchangeTarget target, bool increased) {
  const int bet = action.betAmount.value_or(0);
  if (OwnSeatIs(action.sitIndex)) {
    if (increased) bar_.ShowIncreaseToast(bet, seats_.OwnName());
    CloseBar();
    Pay(action.sitIndex, bet);
    // The closed card travels empty: the card given is the one this client sent.
    cards_.OwnExchange(target, action.card.empty() ? pendingExchangeCard_ : action.card);
    pendingExchangeCard_.clear();
    // The exchange has changed the hand, so the shuffle check is given the new cards.
    shuffle_.NoteOwnCards(cards_.Cards());
    return;
  }
  if (increased) bar_.ShowIncreaseToast(bet, SeatName(action.sitIndex));
  Pay(action.sitIndex, bet);
  if (const auto panel = seats_.OpponentPanelOfSeat(action.sitIndex)) {
    cards_.OpponentExchange(*panel, target, action.card);
  } else {
    Log(fmt::format("Table: seat {} exchanged a card, but nobody is shown there", action.sitIndex));
    // The middle card still changes when the seat is not shown: the exchanged side takes the
    // reported card and the other keeps its own.
    cards_.SetMiddleCards(target == ExchangeTarget::OpenCard ? action.card : cards_.OpenCard(),
                          target == ExchangeTarget::CloseCard ? action.card : cards_.CloseCard());
  }
}

void TableRound::OnSideShowRevealed(const SideShowsPlayers& players) {
  if (closed_ || !open_) return;
  for (const CardShowData& shown : players.Players) {
    // The own user has no opponent panel and is skipped. The cards turn back after a while, since
    // the round goes on.
    if (const auto panel = seats_.OpponentPanelOfUser(shown.UserId)) RevealOpponentCards(*panel, shown.Cards, true);
  }
}

void TableRound::OnMoveAnswered(const MoveRequest& move, int statusCode, const std::string& message) {
  if (closed_) return;
  const bool accepted = statusCode == 200;
  if (!accepted && (move.action == PlayerAction::exchangecardwithopencard ||
                    move.action == PlayerAction::exchangecardwithclosecard)) {
    // A refused exchange must drop its card, or a later own exchange reported without a card would
    // give away the wrong one.
    pendingExchangeCard_.clear();
  }
  bar_.OnMoveAnswered(move, accepted, message, MayReopenBar());
}

void TableRound::OnTourneyLive(Duration timeLeft) {
  if (closed_ || !open_) return;
  beats_.Play(TourneyWaitingRoom{false});
  tourneyClock_.Start(timeLeft);
}

void TableRound::OnChatMessage(const ChatMessage& message) {
  if (closed_ || !open_) return;
  chat_.Receive(message);
}

// Decides whether the bar may open again after an answer: the turn must still be the own one in a
// running round, with the timer on the own panel and enough time left.
bool TableRound::MayReopenBar() const {
  return isMyTurn_ && status_ == GameStatus::roundstart && !OwnPacked() && !turnTimer_.IsRunningLow() &&
         turnTimer_.Panel() == kOwnPanel;
}

// The chosen card is dropped together with the bar, as it could no longer be exchanged.
void TableRound::CloseBar() {
  bar_.Close();
  cards_.ClearChoice();
}

void TableRound::TapChaal() {
  // The button's state is tested before the choice is cleared, so a tap on an unusable button
  // leaves the chosen card alone. The other button taps keep to the same order.
  if (!bar_.State().chaal) return;
  cards_.ClearChoice();
  bar_.TapChaal();
}

void TableRound::TapChaal2x() {
  if (!bar_.State().chaal2x) return;
  cards_.ClearChoice();
  bar_.TapChaal2x();
}

void TableRound::TapSideShow() {
  if (!bar_.State().sideShow) return;
  cards_.ClearChoice();
  bar_.TapSideShow();
}

void TableRound::TapPack() {
  if (!bar_.State().pack) return;
  cards_.ClearChoice();
  bar_.TapPack();
}

void TableRound::TapPlus() { bar_.TapPlus(); }

void TableRound::TapMinus() { bar_.TapMinus(); }

void TableRound::TapOwnCard(int index) {
  if (!isMyTurn_ || !bar_.State().ownCards) return;
  cards_.Tap(index);
}

// A drop on the open or closed card counts as a tap on it during the own turn. Any other drop,
// also one on a target out of turn, is handed to DroppedAway.
void TableRound::DropChosenCard(std::optional<ExchangeTarget> target) {
  if (target && isMyTurn_) {
    TapTarget(*target);
    return;
  }
  cards_.DroppedAway();
}

void TableRound::TapTarget(ExchangeTarget target) {
  if (!isMyTurn_ || OwnPacked()) return;
  const auto chosen = cards_.ChosenCard();
  // An exchange needs a chosen card and a usable chaal button. The card is remembered only if the
  // bar takes the move, because ReportExchange falls back on it when the report names no card.
  if (chosen && bar_.State().chaal && bar_.Exchange(target, *chosen)) {
    pendingExchangeCard_ = *chosen;
    cards_.ClearChoice();
  }
  beats_.Play(SoundPlayed{TableSound::ButtonClick});
}

void TableRound::TapAcceptSideShow() {
  // Both the popup and its button must be usable, so a late tap on a closed request sends no
  // answer and keeps the chosen card.
  if (!bar_.SideShowPopup().open || !bar_.SideShowPopup().acceptUsable) return;
  cards_.ClearChoice();
  bar_.TapAccept();
}

void TableRound::TapRejectSideShow() {
  if (!bar_.SideShowPopup().open || !bar_.SideShowPopup().rejectUsable) return;
  cards_.ClearChoice();
  bar_.TapReject();
}

}  // namespace tarvolo::table
