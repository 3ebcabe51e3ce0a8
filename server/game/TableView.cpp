// What each player is told: the table as a JoinData in that player's own view, and the pushed events.
// Nobody sees another player's cards before the round end, and then only the cards of a show.
#include <algorithm>

#include "common/wire/EventName.h"
#include "server/game/Table.h"

namespace tarvolo::server {

// Starts as an explicit array so that no cards give [] and not null.
Json Table::CardsJson(const std::vector<Card>& cards) const {
  Json codes = Json::array();
  for (const Card& card : cards) codes.push_back(CardCode(card));
  return codes;
}

// Any started second counts as a whole one: 1500 ms gives 2499 / 1000 = 2, and a deadline that has
// passed gives 0, never a negative number.
int Table::SecondsLeft(Millis deadline) const {
  const auto left = deadline - scheduler_.Now();
  if (left <= Millis{0}) return 0;
  return static_cast<int>((left.count() + 999) / 1000);
}

// One seat as viewerSeat may see it; the seat must be occupied. Cards and hand share one
// condition, so a hand's name or score cannot give away cards that are held back.
Json Table::PlayerView(int seat, int viewerSeat) const {
  const Seat& player = *seats_[seat];
  // Being in revealed_ is not enough by itself: the status must also be roundend, so other
  // players' cards are hidden again as soon as the table moves on.
  const bool cardsShown = seat == viewerSeat || (status_ == GameStatus::roundend && revealed_.contains(seat));
  Json hand{{"Name", ""}, {"Score", 0}};
  // A viewer's own cards may be empty too; then the blank name and score 0 stay and no hand is
  // evaluated.
  if (cardsShown && !player.cards.empty()) {
    const HandValue value = HandOf(seat);
    hand = Json{{"Name", HandName(value.kind)}, {"Score", value.score}};
  }
  bool prizePoolWon = false;
  if (status_ == GameStatus::gameover) {
    // Empty seats count as -1, so a player with 0 chips still ranks above them. Among equals the
    // lowest seat wins: with seat 0 empty and 300 chips each on seats 1 and 2, the prize goes to
    // seat 1. The iterator's offset is the seat number.
    const auto richest = std::max_element(seats_.begin(), seats_.end(), [](const auto& a, const auto& b) {
      return (a ? a->chips : -1) < (b ? b->chips : -1);
    });
    prizePoolWon = richest - seats_.begin() == seat;
  }
  return Json{{"UserId", player.profile.userId},
              {"RoomId", settings_.roomId},
              {"Name", player.profile.name},
              {"LoginType", player.profile.loginType},
              {"ProfileImageType", player.profile.profileImageType},
              {"ProfileImage", player.profile.profileImage},
              {"SitIndex", seat},
              {"CurrentBalance", player.chips},
              {"Status", static_cast<int>(player.status)},
              {"Cards", cardsShown ? CardsJson(player.cards) : Json::array()},
              {"Hand", hand},
              {"IsGameWon", player.isGameWon},
              {"WonAmount", player.wonThisRound},
              {"TotalWonAmount", player.totalWon},
              {"IsPrizePoolWon", prizePoolWon},
              {"WonPrizePoolAmount", 0}};
}

// Adds to a view already built.
void Table::AddRoundFields(Json& view) const {
  view["RoundId"] = std::to_string(roundNumber_);
  view["DealSitIndex"] = dealerSeat_;
  // The open and closed cards are sent as empty strings when there are none, while the wild
  // joker's key is left out altogether.
  view["OpenCard"] = openCard_ ? CardCode(*openCard_) : "";
  view["CloseCard"] = closeCard_ ? CardCode(*closeCard_) : "";
  if (wildJoker_) view["WildJokerCard"] = CardCode(*wildJoker_);
  view["TurnTimeInSeconds"] = settings_.turnTime.count();
  view["ChaalAmount"] = chaalAmount_;
  // Whose turn it is gets sent only while a round is being played, not at its end. During a side
  // show the time left reads 0.
  if (status_ == GameStatus::roundstart) {
    view["TurnSitIndex"] = turnSeat_;
    view["LeftTurnTimeInSeconds"] = sideShow_ ? 0 : SecondsLeft(turnDeadline_);
  }
}

// The viewer's seat is handed on to PlayerView, so the result is right for that one player and
// must not be sent to another. The net result of each player is added only on request.
Json Table::TableView(int viewerSeat, bool withPlayersResult) const {
  Json players = Json::array();
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (!seats_[seat]) continue;
    Json player = PlayerView(seat, viewerSeat);
    if (withPlayersResult) player["WonLostAmount"] = seats_[seat]->wonLost;
    players.push_back(std::move(player));
  }
  Json view{{"RoomId", settings_.roomId},
            {"GameMode", static_cast<int>(settings_.mode)},
            {"GameType", static_cast<int>(settings_.type)},
            {"BootAmount", settings_.bootAmount},
            {"MaxChaalAmount", settings_.maxChaalAmount},
            {"MaxPotAmount", settings_.maxPotAmount},
            {"PotAmount", pot_},
            {"IsPrivate", settings_.isPrivate},
            {"Status", static_cast<int>(status_)},
            {"NumberOfGames", settings_.numberOfGames},
            {"NumberOfGamesCompleted", gamesCompleted_},
            {"Players", std::move(players)}};
  // The waiting countdown and the round fields depend on the status, so in other states their keys
  // are missing rather than zero.
  if (status_ == GameStatus::waitingforopponents) {
    view["LeftWaitingForOpponentsTimeInSeconds"] = SecondsLeft(waitingDeadline_);
  }
  if (status_ == GameStatus::roundstart || status_ == GameStatus::roundend) AddRoundFields(view);
  return view;
}

// Lets the broadcasts below skip building a payload that no seated player would receive.
bool Table::AnyoneWantsPayload() const {
  return std::any_of(seats_.begin(), seats_.end(),
                     [this](const auto& seat) { return seat && host_.WantsPayload(seat->profile.userId); });
}

// Every seated player gets the event; those who do not want the payload get a null Json with it.
// The same payload goes to all, so it must hold nothing private to one seat.
void Table::Broadcast(std::string_view event, const Json& payload) {
  for (const auto& seat : seats_) {
    if (!seat) continue;
    const int userId = seat->profile.userId;
    host_.Send(userId, event, host_.WantsPayload(userId) ? payload : Json());
  }
}

// Built separately for each receiver, because TableView differs by viewer; this is why a status
// never goes through Broadcast. The view is not built for a player who does not want it.
void Table::SendStatus(int seat, bool withPlayersResult) {
  const int userId = seats_[seat]->profile.userId;
  host_.Send(userId, EventName::ON_GAME_STATUS_CHANGE,
             host_.WantsPayload(userId) ? TableView(seat, withPlayersResult) : Json());
}

void Table::BroadcastStatus() {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (seats_[seat]) SendStatus(seat, false);
  }
}

// The seat must still be occupied, as its user id is read for the payload. When nobody wants
// payloads the bare event still goes out.
void Table::BroadcastAction(int seat, PlayerAction action, Json actionPayload) {
  if (!AnyoneWantsPayload()) return Broadcast(EventName::ON_PLAYER_ACTION, Json());
  Broadcast(EventName::ON_PLAYER_ACTION,
            Json{{"RoomId", settings_.roomId},
                 {"PlayerAction", Json{{"Action", static_cast<int>(action)},
                                       {"UserId", seats_[seat]->profile.userId},
                                       {"SitIndex", seat},
                                       {"ActionPayload", std::move(actionPayload)}}}});
}

// Unlike the table view, this sends the turn's seat and time whatever the status is.
void Table::SendTurnChange() {
  if (!AnyoneWantsPayload()) return Broadcast(EventName::ON_PLAYER_TURN_CHANGE, Json());
  Broadcast(EventName::ON_PLAYER_TURN_CHANGE, Json{{"RoomId", settings_.roomId},
                                                   {"TurnSitIndex", turnSeat_},
                                                   {"ChaalAmount", chaalAmount_},
                                                   {"LeftTurnTimeInSeconds", SecondsLeft(turnDeadline_)}});
}

// Goes to the seat's own player alone, never through Broadcast, since it lists the cards openly.
void Table::SendOwnCards(int seat) {
  const int userId = seats_[seat]->profile.userId;
  host_.Send(userId, EventName::ON_UPDATE_PLAYER_CARDS,
             host_.WantsPayload(userId) ? Json{{"RoomId", settings_.roomId}, {"Cards", CardsJson(seats_[seat]->cards)}}
                                        : Json());
}

}  // namespace tarvolo::server
