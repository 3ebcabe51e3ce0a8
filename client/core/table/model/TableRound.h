#pragma once
// The card table's model, behind the round controller: it lays the table out from the join, follows every
// status change of the round (waiting, setup and boot, the deal, the turns, the round end with its winners and
// the next-game countdown, a cancelled game, the game over of a real-money bundle or a tournament), seats
// players who come and go, reports the server's moves, takes the user's taps on the bar and the own cards, and
// carries the table's chat and tournament clock.
// Records and time in, state and beats out: the controller feeds it decoded events and plays its beats.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/table/model/ActionBar.h"
#include "client/core/table/model/OwnCards.h"
#include "client/core/table/model/SeatRing.h"
#include "client/core/table/model/ShuffleCheck.h"
#include "client/core/table/model/StatusLine.h"
#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableChat.h"
#include "client/core/table/model/TableClock.h"
#include "client/core/table/model/TableEvents.h"
#include "client/core/table/model/TourneyClock.h"
#include "client/core/table/model/TurnTimer.h"
#include "common/wire/TableRecords.h"

namespace tarvolo::table {

// What the table screen opens with: the join acknowledgement and what the session already knows.
struct TableOpening {
  int ownUserId = 0;
  StatusChange join;
  std::int64_t freeChips = 0;
  // The own cards that arrived before the screen was up.
  std::optional<std::vector<std::string>> storedOwnCards;
  // The requester of a side show that waits for the user's answer (after a rejoin); -1 for none.
  int sideShowRequesterUserId = -1;
  // A tournament table whose tournament has not begun: its waiting room opens instead.
  bool tourneyWaiting = false;
  // The time left of a tournament that is under way, for its clock.
  std::optional<Duration> tourneyTimeLeft;
  std::string privateRoomCode;
  int creatorUserId = 0;
  int minPlayers = 0;
};

class TableRound {
 public:
  // Every task the model schedules ends with it.
  TableRound(runtime::TaskScheduler& tasks, const runtime::Clock& clock, TableBeats& beats);
  TableRound(const TableRound&) = delete;
  TableRound& operator=(const TableRound&) = delete;

  void Open(const TableOpening& opening);

  void OnStatusChange(const StatusChange& change);
  void OnPlayerJoined(const Player& player);
  void OnPlayerLeft(int userId);
  void OnOwnCards(std::vector<std::string> codes);
  void OnTurnChange(const TurnChange& turn);
  void OnPlayerAction(const ActionEvent& action);
  void OnSideShowRevealed(const SideShowsPlayers& players);
  // The acknowledgement of a move asked for with MoveRequested; 200 is success.
  void OnMoveAnswered(const MoveRequest& move, int statusCode, const std::string& message);
  // The tournament has begun: its waiting room closes and its clock runs.
  void OnTourneyLive(Duration timeLeft);

  void SendChat(const std::string& text) { chat_.Send(text); }
  void OnChatAnswered(int statusCode, const std::string& message) { chat_.OnSendAnswered(statusCode, message); }
  void OnChatMessage(const ChatMessage& message);
  void SetChatOpen(bool open) { chat_.SetPanelOpen(open); }

  void TapChaal();
  void TapChaal2x();
  void TapSideShow();
  void TapPack();
  void TapPlus();
  void TapMinus();
  void TapOwnCard(int index);
  void TapOpenCard() { TapTarget(ExchangeTarget::OpenCard); }
  void TapCloseCard() { TapTarget(ExchangeTarget::CloseCard); }
  // The dragged copy of the chosen card was lifted over a target, or away from both.
  void DropChosenCard(std::optional<ExchangeTarget> target);
  void TapAcceptSideShow();
  void TapRejectSideShow();
  // The table's details open for their few seconds, with the last round's shuffle verdict.
  void TapTableDetails() { ShowTableDetails(true); }

  GameStatus Status() const { return status_; }
  const JoinData& Table() const { return table_; }
  GameType Type() const { return type_; }
  GameMode Mode() const { return mode_; }
  const SeatRing& Seats() const { return seats_; }
  const ActionBar& Bar() const { return bar_; }
  const OwnCards& Cards() const { return cards_; }
  const StatusLine& Line() const { return statusLine_; }
  double TurnFill() const { return turnTimer_.Fill(); }
  std::optional<int> TurnPanel() const { return turnTimer_.Panel(); }
  bool IsMyTurn() const { return isMyTurn_; }
  int TurnSitIndex() const { return currentTurnIndex_; }
  int DealerSitIndex() const { return dealerSitIndex_; }
  const std::string& RoundId() const { return roundId_; }
  int GamesCompleted() const { return gamesCompleted_; }
  int LastBetAmount() const { return lastBetAmount_; }
  int LastBootAmount() const { return lastBootAmount_; }
  const std::optional<ShuffleChecked>& ShuffleVerdict() const { return shuffleVerdict_; }

 private:
  // Laying out and the statuses.
  bool CheckTable(const JoinData& table);
  void ApplyJoinStatus(const TableOpening& opening);
  void ApplyStatus(const StatusChange& change, bool fromJoin);
  void EnterWaiting(const StatusChange& change);
  void WaitingStep(double seconds);
  void EnterSetup();
  void ResetForNextGame();
  void ResetScreen();
  void EnterRoundStart(const StatusChange& change, bool fromJoin);
  void CollectBoot();
  void SetStartScreen(const StatusChange& change, bool fromJoin);
  void Deal();
  void ShowCardsAtOnce();
  void EnterRoundEnd(const StatusChange& change);
  void DeclareWinners();
  void EnterGameCancel(const StatusChange& change);
  void EnterGameOver(const StatusChange& change);
  void ShowTableDetails(bool open);
  void OpenPrivatePopup(const TableOpening& opening);
  void TakeHome(HomeReason reason, std::string toast, std::optional<std::int64_t> wonLost = std::nullopt);

  // Seats and turns.
  bool FillSeats();
  void SetTurn(int sitIndex);
  void StopAllTurnTimers();
  void Pay(int sitIndex, std::int64_t amount);
  void RevealOpponentCards(int panel, const std::vector<std::string>& cards, bool turnBackLater);
  bool OwnSeatIs(int sitIndex) const { return sitIndex >= 0 && sitIndex == seats_.OwnSitIndex(); }
  bool OwnPacked() const { return seats_.Panel(kOwnPanel).packed; }
  std::string SeatName(int sitIndex) const;

  // Moves.
  void ReportChaal(const ActionEvent& action, bool doubled);
  void ReportShow(const ActionEvent& action);
  void ReportSideShowRequest(const ActionEvent& action);
  void ReportSideShowResponse(const ActionEvent& action);
  void ReportExchange(const ActionEvent& action, ExchangeTarget target, bool increased);
  void ReportPack(const ActionEvent& action);
  void CloseBar();
  void TapTarget(ExchangeTarget target);
  bool MayReopenBar() const;

  TableClock clock_;
  TableBeats& beats_;
  StatusLine statusLine_;
  SeatRing seats_;
  ActionBar bar_;
  OwnCards cards_;
  TurnTimer turnTimer_;
  ShuffleCheck shuffle_;
  TableChat chat_;
  TourneyClock tourneyClock_;

  JoinData table_;
  GameStatus status_ = GameStatus::idle;
  GameType type_ = GameType::Freemium;
  GameMode mode_ = GameMode::Tv3;
  bool open_ = false;
  bool closed_ = false;
  std::string roundId_;
  int dealerSitIndex_ = -1;
  int turnTimeInSeconds_ = 0;
  int leftTurnTimeInSeconds_ = 0;
  int currentTurnIndex_ = -1;
  int gamesCompleted_ = 0;
  int lastBootAmount_ = 0;
  int lastBetAmount_ = 0;
  bool isMyTurn_ = false;
  bool turnChangedSinceRoundStart_ = false;
  std::string pendingExchangeCard_;
  std::optional<ShuffleChecked> shuffleVerdict_;

  TaskHandle waitingCountdown_;
  TaskHandle startScreen_;
  std::vector<TaskHandle> dealSteps_;
  TaskHandle winnerDelay_;
  TaskHandle nextGameDelay_;
  TaskHandle detailsClose_;
  TaskHandle privateStartCheck_;
  std::array<TaskHandle, kSeatCount> cardsTurnBack_{};
};

}  // namespace tarvolo::table
