// What the players are told: the table's state and events, to every seated player in seat order, a player's
// own cards to that player alone.
#include "server/game/Table.h"

#include <algorithm>

namespace tarvolo::server {

// Rounds up, so a countdown reaches 0 only at the deadline: 4200 ms gives (4200 + 999) / 1000 = 5,
// and 4000 ms gives 4.
int Table::SecondsLeft(Millis deadline) const {
  const auto left = deadline - scheduler_.Now();
  if (left <= Millis{0}) return 0;
  return static_cast<int>((left.count() + 999) / 1000);
}

// Builds one snapshot for all receivers, with every seat's cards in it and no regard to who may
// see them. Empty seats are left out, so an index into seats is not a seat number.
TableState Table::State() const {
  TableState state;
  state.settings = settings_;
  state.status = status_;
  state.pot = pot_;
  state.gamesCompleted = gamesCompleted_;
  state.roundNumber = roundNumber_;
  state.dealerSeat = dealerSeat_;
  state.turnSeat = turnSeat_;
  state.chaalAmount = chaalAmount_;
  state.openCard = openCard_;
  state.closeCard = closeCard_;
  state.wildJoker = wildJoker_;
  state.deckProof = deckProof_;
  state.waitingSecondsLeft = SecondsLeft(waitingDeadline_);
  state.turnSecondsLeft = sideShow_ ? 0 : SecondsLeft(turnDeadline_);
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (!seats_[seat]) continue;
    const Seat& player = *seats_[seat];
    std::optional<HandValue> hand;
    // Without cards the hand stays unset rather than being evaluated.
    if (!player.cards.empty()) hand = HandOf(seat);
    state.seats.push_back(SeatState{seat, player.profile, player.chips, player.status, player.cards, hand,
                                    revealed_.contains(seat), player.isGameWon, player.wonThisRound,
                                    player.totalWon, player.wonLost, false});
  }
  // Only the first of equals is marked: chips of 500, 900 and 900 mark the second player. The
  // emptiness check matters because the result of max_element is dereferenced.
  if (status_ == GameStatus::gameover && !state.seats.empty()) {
    std::max_element(state.seats.begin(), state.seats.end(), [](const SeatState& a, const SeatState& b) {
      return a.chips < b.chips;
    })->isPrizePoolWon = true;
  }
  return state;
}

// The seated player whose id is quietUserId is passed over.
void Table::Broadcast(const TableEvent& event, int quietUserId) {
  for (const auto& seat : seats_) {
    if (seat && seat->profile.userId != quietUserId) host_.Tell(seat->profile.userId, event);
  }
}

// The seat must be occupied. The optional fields stay unset for the caller to fill in.
PlayerActed Table::Acted(int seat, PlayerAction action) const {
  PlayerActed acted;
  acted.seat = seat;
  acted.userId = seats_[seat]->profile.userId;
  acted.action = action;
  return acted;
}

void Table::TellTurnChange() {
  // User id 0 stands for no mover, when turnSeat_ is -1 or its seat is empty.
  const int mover = turnSeat_ >= 0 && seats_[turnSeat_] ? seats_[turnSeat_]->profile.userId : 0;
  Broadcast(Event(TurnChanged{turnSeat_, mover, chaalAmount_, SecondsLeft(turnDeadline_)}));
}

void Table::TellOwnCards(int seat) { host_.Tell(seats_[seat]->profile.userId, Event(CardsDealt{seats_[seat]->cards})); }

}  // namespace tarvolo::server
