/*
 * Runs one card table from seating to closing: waiting, round setup, play, round end, then another
 * setup or the close. One phase timer drives the steps between rounds, while a turn timer and a
 * side-show timer drive the play. Moves enter through Act, which checks the mover before a handler
 * takes the bet with Pay, broadcasts the move and then either passes the turn or ends the round.
 * Chips move in the host's books before they move here, and a refusal there cancels the game.
 * Timer callbacks, moves and departures share the same state, so each path must leave timers, turn
 * and side show consistent.
 */
#include "server/game/Table.h"

#include <algorithm>
#include <fmt/format.h>

namespace tarvolo::server {
namespace {

// In four-card mode the extra card is only a choice, since EvaluateHand scores the best three.
int CardsPerPlayer(GameMode mode) { return mode == GameMode::Tv4 ? 4 : 3; }

std::chrono::milliseconds Ms(std::chrono::seconds seconds) { return seconds; }

bool IsBlank(const std::string& text) {
  // An empty text is blank too, because all_of is true for an empty range. The range from tab to
  // carriage return covers the other ASCII white space.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Counted in bytes, so a letter that takes two bytes in UTF-8 uses up two of them.
constexpr std::size_t kMaxChatBytes = 500;

}  // namespace

Table::Table(TableSettings settings, Scheduler& scheduler, RandomSource& random, TableHost& host)
    : settings_(std::move(settings)), scheduler_(scheduler), random_(random), host_(host) {
  // Limits that could stall or break a round are lifted to the least that works.
  settings_.bootAmount = std::max<Chips>(settings_.bootAmount, 1);
  // Must follow the line that lifts bootAmount. The stake of a round starts at the boot, so with a
  // boot of 10 and a cap of 5 a doubled bet would be lower than a plain one; here the cap becomes
  // 10.
  settings_.maxChaalAmount = std::max(settings_.maxChaalAmount, settings_.bootAmount);
  settings_.maxPotAmount = std::max(settings_.maxPotAmount, settings_.bootAmount);
  // More players than there are seats could never gather, and a single player has nobody to play
  // against.
  settings_.minPlayers = std::clamp(settings_.minPlayers, 2, kSeatCount);
  settings_.turnTime = std::max(settings_.turnTime, std::chrono::seconds{1});
}

// The scheduled tasks capture this, so none may stay behind once the table is gone.
Table::~Table() { CancelAllTimers(); }

// ---- seating ---------------------------------------------------------------------------------------------

JoinOutcome Table::Join(const PlayerProfile& profile, Chips chips) {
  // A seated player who joins again gets the current state back and keeps seat and chips, even on
  // a closed table. During a round their cards are sent again, unless they were not dealt in.
  if (const auto seat = SeatOf(profile.userId)) {
    JoinOutcome rejoin{Ok(), State()};
    if (status_ == GameStatus::roundstart && seats_[*seat]->status != PlayerStatus::idle) TellOwnCards(*seat);
    return rejoin;
  }
  if (closed_) return {Rejected("This table is closed"), {}};
  if (profile.userId == 0) return {Rejected("Unknown player"), {}};
  if (chips < settings_.bootAmount) return {Rejected("Not enough chips to sit at this table"), {}};
  const auto free = std::find_if(seats_.begin(), seats_.end(), [](const auto& seat) { return !seat; });
  if (free == seats_.end()) return {Rejected("The table is full"), {}};

  const int seatIndex = static_cast<int>(free - seats_.begin());
  free->emplace();
  (*free)->profile = profile;
  (*free)->chips = chips;
  const TableEvent joined = Event(PlayerJoined{State(), profile.userId});
  for (int other = 0; other < kSeatCount; ++other) {
    // The newcomer is left out because the returned outcome carries the table state to them.
    if (other != seatIndex && seats_[other]) host_.Tell(seats_[other]->profile.userId, joined);
  }
  JoinOutcome outcome{Ok(), {}};
  if (status_ == GameStatus::idle) {
    EnterWaiting();
  } else if (status_ == GameStatus::waitingforopponents && SeatedCount() == kSeatCount) {
    // A full table has nobody left to wait for, so setup starts before the waiting time is over.
    StartRoundSetup();
  }
  // Taken last, so that the reply shows the phase the table has just entered.
  outcome.table = State();
  return outcome;
}

LeaveOutcome Table::Leave(int userId) {
  const auto seat = SeatOf(userId);
  if (!seat) return {Rejected("You are not seated at this table"), 0};
  Seat& leaver = *seats_[*seat];
  // Packed players count as in the round, since their stake is still in the pot. Once the round is
  // over EndRound has settled wonLost, and subtracting the stake again would count it twice.
  const bool inRound = status_ == GameStatus::roundstart && leaver.status != PlayerStatus::idle;
  // What the leaver put in stays in the pot for the winners.
  if (inRound) leaver.wonLost -= leaver.paidThisRound;
  // RemoveSeat destroys the seat that leaver refers to, so everything needed later is copied out
  // before it.
  const Chips wonLost = leaver.wonLost;
  const bool wasPlaying = inRound && leaver.status == PlayerStatus::playing;
  const bool hadTurn = wasPlaying && turnSeat_ == *seat;
  const bool inSideShow = sideShow_ && (sideShow_->requester == *seat || sideShow_->responder == *seat);
  const int requester = sideShow_ ? sideShow_->requester : -1;
  RemoveSeat(*seat, false);

  if (wasPlaying) {
    if (inSideShow) {
      // The side show cannot go on without one of its two players, so its timer must not fire
      // later.
      CancelTimer(sideShow_->timer);
      sideShow_.reset();
    }
    const auto playing = PlayingSeats();
    // The last player left wins without showing cards.
    if (playing.size() == 1) {
      EndRound(playing, false);
    } else if (!playing.empty() && (hadTurn || inSideShow)) {
      // After a broken side show play goes on from the requester, whichever of the two left. The
      // search starts one seat further on, so it also works when that seat is now empty. If a
      // bystander leaves, the running turn is not touched.
      PassTurnAfter(inSideShow ? requester : *seat);
    }
  }
  CloseIfEmpty();
  return {Ok(), wonLost};
}

// Leave passes false because its caller gets a reply; StartRoundSetup passes true, since the
// player did not ask to go. The user id is copied first, as the seat is emptied before the others
// and the host hear of it.
void Table::RemoveSeat(int seat, bool tellLeaver) {
  const int userId = seats_[seat]->profile.userId;
  const TableEvent left = Event(PlayerLeft{userId});
  if (tellLeaver) host_.Tell(userId, left);
  seats_[seat].reset();
  revealed_.erase(seat);
  Broadcast(left);
  host_.SeatFreed(userId);
}

void Table::CloseIfEmpty() {
  // The closed_ check makes the host hear Emptied only once, however many paths end here.
  if (SeatedCount() > 0 || closed_) return;
  CancelAllTimers();
  sideShow_.reset();
  closed_ = true;
  host_.Emptied();
}

// ---- course of the game ----------------------------------------------------------------------------------

void Table::EnterWaiting() {
  status_ = GameStatus::waitingforopponents;
  waitingDeadline_ = scheduler_.Now() + Ms(settings_.waitingTime);
  CancelTimer(phaseTimer_);
  phaseTimer_ = scheduler_.RunAfter(Ms(settings_.waitingTime), [this] { OnWaitingTimeUp(); });
  Broadcast(Event(WaitingForOpponents{State()}));
}

void Table::OnWaitingTimeUp() {
  phaseTimer_ = 0;
  host_.WaitingTimeUp();
  // The host call above may have changed the table: a join that fills the last seat already starts
  // the setup. Going on would start it a second time.
  if (status_ != GameStatus::waitingforopponents) return;
  if (SeatedCount() >= settings_.minPlayers) {
    StartRoundSetup();
  } else {
    CancelGame();
  }
}

void Table::StartRoundSetup() {
  CancelTimer(phaseTimer_);
  for (int seat = 0; seat < kSeatCount; ++seat) {
    // Those who cannot pay the boot lose their seat before the head count, so a table of three
    // with one such player goes on with two, if minPlayers allows.
    if (seats_[seat] && seats_[seat]->chips < settings_.bootAmount) RemoveSeat(seat, true);
  }
  if (SeatedCount() == 0) return CloseIfEmpty();
  if (SeatedCount() < settings_.minPlayers) return EnterWaiting();
  status_ = GameStatus::roundsetup;
  pot_ = 0;
  revealed_.clear();
  openCard_.reset();
  closeCard_.reset();
  wildJoker_.reset();
  deckProof_.reset();
  for (auto& seat : seats_) {
    if (!seat) continue;
    // Idle means not dealt in. StartRound turns it to playing for those seated then, and EndRound
    // skips whoever is still idle.
    seat->status = PlayerStatus::idle;
    seat->cards.clear();
    seat->paidThisRound = 0;
    seat->wonThisRound = 0;
    seat->isGameWon = false;
    seat->hasExchanged = false;
  }
  Broadcast(Event(RoundSetUp{State()}));
  phaseTimer_ = scheduler_.RunAfter(Ms(settings_.setupTime), [this] {
    phaseTimer_ = 0;
    StartRound();
  });
}

void Table::StartRound() {
  // Players may have left during the setup pause, so the count is checked again.
  if (SeatedCount() < settings_.minPlayers) return EnterWaiting();
  dealerSeat_ = NextSeatedAfter(dealerSeat_);
  deck_ = FullDeck();
  Shuffle(deck_, random_);
  // Sealed after the shuffle and before the first draw, so it covers the whole deck in dealing
  // order.
  deckProof_ = SealDeck(std::vector<Card>(deck_.rbegin(), deck_.rend()), random_);  // cards are drawn from the back
  const auto draw = [this] {
    const Card card = deck_.back();
    deck_.pop_back();
    return card;
  };
  status_ = GameStatus::roundstart;
  ++roundNumber_;
  chaalAmount_ = settings_.bootAmount;
  for (auto& seat : seats_) {
    if (seat) seat->status = PlayerStatus::playing;
  }
  const auto playing = PlayingSeats();
  for (int seat : playing) {
    // Boots are taken before any card is dealt. If one is refused, StopPlay gives back those
    // already taken and closes the table.
    if (!Pay(seat, settings_.bootAmount)) {
      StopPlay();
      return;
    }
  }
  for (int dealt = 0; dealt < CardsPerPlayer(settings_.mode); ++dealt) {
    // Cards go round one at a time from the player after the dealer: with seats 0, 1 and 2 playing
    // and the dealer at 0, the order is 1, 2, 0. NextPlayingAfter wraps without end, so n stops
    // each lap.
    for (int seat = NextPlayingAfter(dealerSeat_), n = 0; n < static_cast<int>(playing.size());
         seat = NextPlayingAfter(seat), ++n) {
      seats_[seat]->cards.push_back(draw());
    }
  }
  openCard_ = draw();
  closeCard_ = draw();
  // In the other modes wildJoker_ stays empty and HandOf evaluates without a wild rank.
  if (settings_.mode == GameMode::TvJ) wildJoker_ = draw();

  // Set before the broadcast so that the state sent with RoundStarted is built with a valid turn;
  // StartTurn sets the turn again and starts its timer.
  turnSeat_ = NextPlayingAfter(dealerSeat_);
  ++turnSerial_;
  turnDeadline_ = scheduler_.Now() + Ms(settings_.turnTime);
  RoundBegun begun{settings_.roomId, roundNumber_, pot_, {}};
  for (int seat : playing) begun.players.push_back(seats_[seat]->profile.userId);
  host_.Happened(begun);
  Broadcast(Event(RoundStarted{State()}));
  for (int seat : playing) TellOwnCards(seat);
  // The boots alone can pass the limit: five boots of 10 make 50, which is over a limit of 40.
  if (ShowdownAtPotLimit()) return;
  StartTurn(turnSeat_);
}

void Table::StartTurn(int seat) {
  turnSeat_ = seat;
  ++turnSerial_;
  turnDeadline_ = scheduler_.Now() + Ms(settings_.turnTime);
  // The previous player's timer has to go first, or it would fire during this turn and pack the
  // wrong player.
  CancelTimer(turnTimer_);
  turnTimer_ = scheduler_.RunAfter(Ms(settings_.turnTime), [this] { OnTurnTimeUp(); });
  TellTurnChange();
}

void Table::PassTurnAfter(int seat) { StartTurn(NextPlayingAfter(seat)); }

void Table::OnTurnTimeUp() {
  turnTimer_ = 0;
  if (status_ != GameStatus::roundstart || turnSeat_ < 0 || !seats_[turnSeat_]) return;
  // Running out of time counts as packing.
  Pack(turnSeat_);
}

// Silence works like a refusal: nobody packs, and play goes on after the requester, who has
// already paid.
void Table::OnSideShowUnanswered() {
  if (!sideShow_) return;
  const int requester = sideShow_->requester;
  sideShow_.reset();
  PassTurnAfter(requester);
}

void Table::EndRound(std::vector<int> winners, bool showdown) {
  CancelTimer(turnTimer_);
  // The timer's id lives inside sideShow_, so it must be cancelled before the reset.
  if (sideShow_) CancelTimer(sideShow_->timer);
  sideShow_.reset();
  turnSeat_ = -1;
  if (showdown) {
    // Hands are revealed only at a showdown, and only those still playing; packed hands stay
    // hidden.
    for (int seat : PlayingSeats()) revealed_.insert(seat);
  }
  // The pot is shared equally; the odd chips go one each to the first winners after the dealer.
  std::sort(winners.begin(), winners.end(), [this](int a, int b) {
    // Gives the distance from the seat after the dealer. With the dealer at 2, seat 3 gets 0 and
    // comes first, while the dealer gets kSeatCount - 1 and comes last.
    return (a - dealerSeat_ + kSeatCount - 1) % kSeatCount < (b - dealerSeat_ + kSeatCount - 1) % kSeatCount;
  });
  const Chips count = static_cast<Chips>(winners.size());
  // A pot of 100 for three winners gives a share of 33 and one odd chip, so they get 34, 33 and
  // 33.
  const Chips share = count > 0 ? pot_ / count : 0;
  Chips oddChips = count > 0 ? pot_ % count : 0;
  std::vector<Winnings> winnings;
  for (int seat : winners) {
    winnings.push_back({seats_[seat]->profile.userId, share + (oddChips > 0 ? 1 : 0)});
    if (oddChips > 0) --oddChips;
  }
  // Nobody is shown a win the ledger did not record.
  if (!host_.PayOut(winnings)) {
    StopPlay();
    return;
  }
  // The index fits both lists because winnings was filled in the sorted order of winners.
  for (std::size_t i = 0; i < winners.size(); ++i) {
    Seat& winner = *seats_[winners[i]];
    winner.isGameWon = true;
    winner.wonThisRound = winnings[i].amount;
    winner.chips += winner.wonThisRound;
    winner.totalWon += winner.wonThisRound;
  }
  RoundRecord record;
  record.potAmount = pot_;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (!seats_[seat] || seats_[seat]->status == PlayerStatus::idle) continue;
    Seat& player = *seats_[seat];
    // Packed players are settled here as well: someone who paid 30 and won nothing goes down by
    // 30.
    player.wonLost += player.wonThisRound - player.paidThisRound;
    const bool stillIn = player.status == PlayerStatus::playing;
    record.seats.push_back({player.profile.userId, player.profile.isBot, player.isGameWon, player.wonThisRound,
                            player.paidThisRound, stillIn ? std::string(HandName(HandOf(seat).kind)) : ""});
  }
  status_ = GameStatus::roundend;
  ++gamesCompleted_;
  Broadcast(Event(RoundEnded{State()}));
  host_.RoundFinished(record);
  host_.Happened(RoundOver{settings_.roomId, roundNumber_, record.potAmount, winnings});
  // Cleared only after the final state was broadcast and the record built from these amounts. From
  // here on the winners' chips hold the pot, so leaving it would make ChipsOnTable count it twice.
  for (auto& seat : seats_) {
    if (seat) seat->paidThisRound = 0;
  }
  pot_ = 0;
  // With numberOfGames at zero or below, rounds go on without a set end.
  const bool bundleDone = settings_.numberOfGames > 0 && gamesCompleted_ >= settings_.numberOfGames;
  CancelTimer(phaseTimer_);
  if (bundleDone) {
    phaseTimer_ = scheduler_.RunAfter(Ms(settings_.gameOverDelay), [this] {
      phaseTimer_ = 0;
      EndGameOver();
    });
  } else {
    phaseTimer_ = scheduler_.RunAfter(Ms(settings_.nextRoundDelay), [this] {
      phaseTimer_ = 0;
      StartRoundSetup();
    });
  }
}

void Table::CancelGame() { CloseGame(GameStatus::gamecancel); }

void Table::EndGameOver() { CloseGame(GameStatus::gameover); }

// Tells every seat the table's last status, then stands everyone up.
void Table::CloseGame(GameStatus finalStatus, std::string message) {
  status_ = finalStatus;
  // Comes before the side show is reset, because its timer can be reached only through sideShow_.
  CancelAllTimers();
  sideShow_.reset();
  Broadcast(Event(GameClosed{State(), std::move(message)}));
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (!seats_[seat]) continue;
    // Copied because the reset destroys the profile, and the host is told only once the seat is
    // free.
    const int userId = seats_[seat]->profile.userId;
    seats_[seat].reset();
    host_.SeatFreed(userId);
  }
  CloseIfEmpty();
}

void Table::CancelTimer(TaskId& task) {
  // Zero means that no timer is pending. Clearing the caller's variable lets the same timer be
  // cancelled twice without effect.
  if (task != 0) scheduler_.Cancel(task);
  task = 0;
}

void Table::CancelAllTimers() {
  CancelTimer(turnTimer_);
  CancelTimer(phaseTimer_);
  if (sideShow_) CancelTimer(sideShow_->timer);
}

// ---- moves -----------------------------------------------------------------------------------------------

ApiReply Table::Act(int userId, const Move& move) {
  const auto seat = SeatOf(userId);
  if (!seat) return Rejected("You are not seated at this table");
  // The handlers rely on this check for the turn, for the playing status and, in AnswerSideShow,
  // for a side show being open.
  if (ApiReply check = CheckMover(*seat, move); !check.Ok()) return check;
  switch (move.action) {
    case PlayerAction::chaal: return Chaal(*seat, move, false);
    case PlayerAction::chaal2x: return Chaal(*seat, move, true);
    case PlayerAction::exchangecardwithopencard: return Exchange(*seat, move, true);
    case PlayerAction::exchangecardwithclosecard: return Exchange(*seat, move, false);
    case PlayerAction::sideshowrequest: return RequestSideShow(*seat, move);
    case PlayerAction::sideshowresponse: return AnswerSideShow(*seat, move);
    case PlayerAction::show: return Show(*seat, move);
    case PlayerAction::pack:
      Pack(*seat);
      return Ok();
  }
  return Rejected("Unknown action");
}

ApiReply Table::CheckMover(int seat, const Move& move) const {
  if (status_ != GameStatus::roundstart) return Rejected("No round is being played");
  const Seat& mover = *seats_[seat];
  if (mover.status == PlayerStatus::pack) return Rejected("You have packed this round");
  if (mover.status != PlayerStatus::playing) return Rejected("You are not playing this round");
  // The answer to a side show is the one move allowed out of turn. While it is awaited every other
  // move is refused, including a pack by the requester, who still holds the turn.
  if (move.action == PlayerAction::sideshowresponse) {
    if (!sideShow_ || sideShow_->responder != seat) return Rejected("No side show waits for your answer");
    return Ok();
  }
  if (sideShow_) return Rejected("A side show waits for an answer");
  if (turnSeat_ != seat) return Rejected("It is not your turn");
  return Ok();
}

// With a stake of 40 and a cap of 60 the double is 60; at the cap it equals the plain bet.
Chips Table::DoubledChaal() const { return std::min(chaalAmount_ * 2, settings_.maxChaalAmount); }

ApiReply Table::Chaal(int seat, const Move& move, bool doubled) {
  const Chips bet = doubled ? DoubledChaal() : chaalAmount_;
  // The player must name the exact amount, so a move based on an outdated stake is refused instead
  // of costing more than expected.
  if (move.betAmount != bet) return Rejected(fmt::format("The bet must be {}", bet));
  if (seats_[seat]->chips < bet) return Rejected("Not enough chips.");
  // The bet becomes the stake for those who follow, so a doubled bet raises it for everyone.
  chaalAmount_ = bet;
  if (!Pay(seat, bet)) return StopPlay();
  PlayerActed acted = Acted(seat, doubled ? PlayerAction::chaal2x : PlayerAction::chaal);
  acted.betAmount = bet;
  Broadcast(Event(std::move(acted)));
  if (!ShowdownAtPotLimit()) PassTurnAfter(seat);
  return Ok();
}

ApiReply Table::Exchange(int seat, const Move& move, bool withOpenCard) {
  Seat& mover = *seats_[seat];
  if (mover.hasExchanged) return Rejected("You have already exchanged a card this round");
  const auto given = move.card ? ParseCard(*move.card) : std::nullopt;
  // A missing or unreadable card leads to end() just like one not held, so a single check covers
  // all three.
  const auto held = given ? std::find(mover.cards.begin(), mover.cards.end(), *given) : mover.cards.end();
  if (held == mover.cards.end()) return Rejected("You do not hold that card");
  // An exchange is also a bet, plain or doubled, and uses up the turn.
  if (move.betAmount != chaalAmount_ && move.betAmount != DoubledChaal()) {
    return Rejected(fmt::format("The bet must be {} or {}", chaalAmount_, DoubledChaal()));
  }
  const Chips bet = *move.betAmount;
  if (mover.chips < bet) return Rejected("Not enough chips.");
  // A reference, so that the two lines below swap the held card with the middle one in place, and
  // the next player can take the card just given.
  std::optional<Card>& middle = withOpenCard ? openCard_ : closeCard_;
  *held = *middle;
  middle = *given;
  mover.hasExchanged = true;
  chaalAmount_ = bet;
  if (!Pay(seat, bet)) return StopPlay();
  PlayerActed acted =
      Acted(seat, withOpenCard ? PlayerAction::exchangecardwithopencard : PlayerAction::exchangecardwithclosecard);
  acted.betAmount = bet;
  acted.card = *given;
  Broadcast(Event(std::move(acted)));
  // The closed card taken is known to the taker alone, through their own cards.
  if (!withOpenCard) TellOwnCards(seat);
  if (!ShowdownAtPotLimit()) PassTurnAfter(seat);
  return Ok();
}

ApiReply Table::RequestSideShow(int seat, const Move& move) {
  if (PlayingSeats().size() < 3) return Rejected("A side show needs three players in the round; ask for a show");
  if (move.betAmount != chaalAmount_) return Rejected(fmt::format("The bet must be {}", chaalAmount_));
  if (seats_[seat]->chips < chaalAmount_) return Rejected("Not enough chips.");
  // The player asked is the nearest one still playing before the requester.
  const int responder = PreviousPlayingBefore(seat);
  if (!Pay(seat, chaalAmount_)) return StopPlay();
  CancelTimer(turnTimer_);
  // If this payment lifts the pot over the limit, no answer is awaited: the request is still
  // announced, then all hands are compared at once.
  const bool potLimitReached = pot_ > settings_.maxPotAmount;
  if (!potLimitReached) {
    // The turn stays with the requester, so the new serial is what tells a bot that the situation
    // has changed.
    ++turnSerial_;
    sideShow_ = SideShow{seat, responder, 0};
    sideShow_->timer = scheduler_.RunAfter(Ms(settings_.sideShowAnswerTime) + kSideShowAnswerGrace, [this] {
      // This timer is running right now, so its id is cleared before anything can try to cancel
      // it.
      if (sideShow_) sideShow_->timer = 0;
      OnSideShowUnanswered();
    });
  }
  PlayerActed acted = Acted(seat, PlayerAction::sideshowrequest);
  acted.betAmount = chaalAmount_;
  acted.responderUserId = seats_[responder]->profile.userId;
  Broadcast(Event(std::move(acted)));
  if (potLimitReached) ShowdownAtPotLimit();
  return Ok();
}

ApiReply Table::AnswerSideShow(int seat, const Move& move) {
  if (!move.isAccepted) return Rejected("IsAccepted is required");
  // Copied because the reset below destroys the original, while the seats are needed to the end.
  const SideShow asked = *sideShow_;
  CancelTimer(sideShow_->timer);
  sideShow_.reset();
  PlayerActed answer = Acted(seat, PlayerAction::sideshowresponse);
  answer.isAccepted = *move.isAccepted;
  Broadcast(Event(std::move(answer)));
  if (*move.isAccepted) {
    SideShowHands hands;
    for (int shown : {asked.requester, asked.responder}) {
      hands.players.push_back({seats_[shown]->profile.userId, seats_[shown]->cards});
    }
    const TableEvent reveal = Event(std::move(hands));
    // Only the two involved see the hands; the rest of the table learns just the answer and who
    // packed.
    for (int shown : {asked.requester, asked.responder}) host_.Tell(seats_[shown]->profile.userId, reveal);
    // The lower hand packs; on equal hands the one who asked does.
    const bool requesterWins = HandOf(asked.requester).score > HandOf(asked.responder).score;
    const int loser = requesterWins ? asked.responder : asked.requester;
    seats_[loser]->status = PlayerStatus::pack;
    Broadcast(Event(Acted(loser, PlayerAction::pack)));
  }
  PassTurnAfter(asked.requester);
  return Ok();
}

ApiReply Table::Show(int seat, const Move& move) {
  if (PlayingSeats().size() != 2) return Rejected("A show needs exactly two players in the round");
  if (move.betAmount != chaalAmount_) return Rejected(fmt::format("The bet must be {}", chaalAmount_));
  if (seats_[seat]->chips < chaalAmount_) return Rejected("Not enough chips.");
  if (!Pay(seat, chaalAmount_)) return StopPlay();
  PlayerActed acted = Acted(seat, PlayerAction::show);
  acted.betAmount = chaalAmount_;
  Broadcast(Event(std::move(acted)));
  const auto playing = PlayingSeats();
  // Equal hands both come back from BestHands and share the pot, whoever asked for the show.
  EndRound(BestHands(playing), true);
  return Ok();
}

void Table::Pack(int seat) {
  seats_[seat]->status = PlayerStatus::pack;
  Broadcast(Event(Acted(seat, PlayerAction::pack)));
  const auto playing = PlayingSeats();
  if (playing.size() == 1) return EndRound(playing, false);
  // Passes the turn only if the packing player held it.
  if (turnSeat_ == seat) PassTurnAfter(seat);
}

bool Table::Pay(int seat, Chips amount) {
  // The host records the stake first; if it refuses, nothing here has changed. Callers make sure
  // beforehand that the chips suffice.
  if (!host_.Stake(seats_[seat]->profile.userId, amount)) return false;
  seats_[seat]->chips -= amount;
  seats_[seat]->paidThisRound += amount;
  pot_ += amount;
  return true;
}

ApiReply Table::StopPlay() {
  for (auto& seat : seats_) {
    if (!seat) continue;
    // Stakes go back to the players before the pot is emptied. EndRound can use this as well,
    // because it calls it before any winner is credited.
    seat->chips += seat->paidThisRound;
    seat->paidThisRound = 0;
  }
  pot_ = 0;
  CloseGame(GameStatus::gamecancel, std::string(kChipsNotRecorded));
  return Failure(503, std::string(kChipsNotRecorded));
}

bool Table::ShowdownAtPotLimit() {
  // A pot equal to the limit plays on; only a higher one forces the showdown.
  if (pot_ <= settings_.maxPotAmount) return false;
  EndRound(BestHands(PlayingSeats()), true);
  return true;
}

// ---- chat ------------------------------------------------------------------------------------------------

ApiReply Table::Chat(int userId, const std::string& text) {
  if (!SeatOf(userId)) return Rejected("You are not seated at this table");
  if (IsBlank(text)) return Rejected("The message is empty");
  if (text.size() > kMaxChatBytes) return Rejected("The message is too long");
  Broadcast(Event(ChatSaid{userId, text}));
  return Ok();
}

// ---- seats -----------------------------------------------------------------------------------------------

std::optional<int> Table::SeatOf(int userId) const {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (seats_[seat] && seats_[seat]->profile.userId == userId) return seat;
  }
  return std::nullopt;
}

std::vector<int> Table::PlayingSeats() const {
  std::vector<int> playing;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (seats_[seat] && seats_[seat]->status == PlayerStatus::playing) playing.push_back(seat);
  }
  return playing;
}

int Table::NextPlayingAfter(int seat) const {
  for (int step = 1; step <= kSeatCount; ++step) {
    // The last step comes back to the starting seat, so a sole player is found as their own
    // successor. A start of -1 begins the search at seat 0.
    const int next = ((seat + step) % kSeatCount + kSeatCount) % kSeatCount;
    if (seats_[next] && seats_[next]->status == PlayerStatus::playing) return next;
  }
  return -1;
}

int Table::PreviousPlayingBefore(int seat) const {
  for (int step = 1; step <= kSeatCount; ++step) {
    // The second modulo keeps the index from going negative: one step back from seat 0 gives -1,
    // which becomes the last seat.
    const int previous = ((seat - step) % kSeatCount + kSeatCount) % kSeatCount;
    if (seats_[previous] && seats_[previous]->status == PlayerStatus::playing) return previous;
  }
  return -1;
}

int Table::NextSeatedAfter(int seat) const {
  for (int step = 1; step <= kSeatCount; ++step) {
    const int next = ((seat + step) % kSeatCount + kSeatCount) % kSeatCount;
    if (seats_[next]) return next;
  }
  return -1;
}

HandValue Table::HandOf(int seat) const {
  std::optional<int> jokerRank;
  if (wildJoker_) jokerRank = wildJoker_->rank;
  return EvaluateHand(seats_[seat]->cards, jokerRank);
}

std::vector<int> Table::BestHands(const std::vector<int>& seats) const {
  std::vector<int> best;
  std::int64_t bestScore = -1;
  for (int seat : seats) {
    const std::int64_t score = HandOf(seat).score;
    // A higher score empties the list and an equal one joins it: scores 5, 9 and 9 leave the
    // second and third seat.
    if (score > bestScore) best.clear();
    if (score >= bestScore) {
      bestScore = score;
      best.push_back(seat);
    }
  }
  return best;
}

std::vector<std::string> Table::SeatedNames() const {
  std::vector<std::string> names;
  for (const auto& seat : seats_) {
    if (seat) names.push_back(seat->profile.name);
  }
  return names;
}

int Table::SeatedCount() const {
  return static_cast<int>(std::count_if(seats_.begin(), seats_.end(), [](const auto& seat) { return seat.has_value(); }));
}

int Table::HumanCount() const {
  return static_cast<int>(
      std::count_if(seats_.begin(), seats_.end(), [](const auto& seat) { return seat && !seat->profile.isBot; }));
}

std::optional<int> Table::AnyBot() const {
  for (const auto& seat : seats_) {
    if (seat && seat->profile.isBot) return seat->profile.userId;
  }
  return std::nullopt;
}

std::optional<int> Table::SideShowRequesterAsking(int userId) const {
  const auto seat = SeatOf(userId);
  // Only the player who was asked gets an answer; for anyone else there is no requester.
  if (!seat || !sideShow_ || sideShow_->responder != *seat) return std::nullopt;
  return seats_[sideShow_->requester]->profile.userId;
}

Chips Table::ChipsOnTable() const {
  // Pay moves chips from a seat to the pot, so a bet leaves this total unchanged.
  Chips total = pot_;
  for (const auto& seat : seats_) {
    if (seat) total += seat->chips;
  }
  return total;
}

PlayerSight Table::SightOf(int userId) const {
  PlayerSight sight;
  const auto seat = SeatOf(userId);
  if (!seat) return sight;
  const Seat& own = *seats_[*seat];
  sight.seated = true;
  sight.mode = settings_.mode;
  sight.status = status_;
  sight.playing = status_ == GameStatus::roundstart && own.status == PlayerStatus::playing;
  // False for the requester while an answer is awaited, although turnSeat_ still points to them.
  sight.myTurn = sight.playing && !sideShow_ && turnSeat_ == *seat;
  sight.askedForSideShow = sight.playing && sideShow_ && sideShow_->responder == *seat;
  sight.turnSerial = turnSerial_;
  sight.cards = own.cards;
  sight.chips = own.chips;
  sight.chaalAmount = chaalAmount_;
  sight.maxChaalAmount = settings_.maxChaalAmount;
  sight.pot = pot_;
  sight.playingCount = static_cast<int>(PlayingSeats().size());
  sight.hasExchanged = own.hasExchanged;
  // The closed middle card is not passed on, since it is not public.
  sight.openCard = openCard_;
  if (wildJoker_) sight.jokerRank = wildJoker_->rank;
  return sight;
}

}  // namespace tarvolo::server
