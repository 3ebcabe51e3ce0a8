/*
 * Turns a table event into the named JSON payload that one viewer receives. WriteTableEvent picks
 * a branch by the event's type: status changes go through WriteTableView, which describes the
 * whole table, while the others fill a small wire record and encode it. PlayerRecord and
 * ActionRecord hide cards according to the viewer, and AddRoundFields picks its fields by the
 * table's status. Nothing is kept between calls, so an event has to be written anew for each
 * viewer.
 */
#include "server/socket/TableEventWriter.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/wire/EventName.h"
#include "common/wire/RecordEncoder.h"
#include "common/wire/TablePushRecords.h"
#include "common/wire/TableRecords.h"

namespace tarvolo::server {
namespace {

using Json = nlohmann::ordered_json;

// Merges several lambdas into one callable whose overloads std::visit chooses from by the
// alternative's type. The using line is needed because call operators inherited from different
// bases would otherwise be ambiguous.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

// Chips in a record's int field; an amount past its range is held at the range's end.
int IntField(Chips amount) {
  // The clamp works in Chips, before the narrowing cast. With a 32-bit int, 3,000,000,000 becomes
  // 2,147,483,647, where a bare cast would give a negative number.
  return static_cast<int>(std::clamp<Chips>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::vector<std::string> CardCodes(const std::vector<Card>& cards) {
  std::vector<std::string> codes;
  codes.reserve(cards.size());
  for (const Card& card : cards) codes.push_back(CardCode(card));
  return codes;
}

// One seated player; viewerSeat is the seat whose cards the viewer holds (-1 for none).
Player PlayerRecord(const TableState& table, const SeatState& seat, int viewerSeat) {
  // The viewer's own cards show in any status; another seat's need both the round end and its
  // revealed flag. With viewerSeat 2, seat 4 stays hidden during roundstart even if revealed is
  // set, and its Cards and Hand are then not filled in.
  const bool cardsShown = seat.seat == viewerSeat || (table.status == GameStatus::roundend && seat.revealed);
  Player player;
  player.UserId = seat.profile.userId;
  player.RoomId = table.settings.roomId;
  player.Name = seat.profile.name;
  player.LoginType = seat.profile.loginType;
  player.ProfileImageType = seat.profile.profileImageType;
  player.ProfileImage = seat.profile.profileImage;
  player.SitIndex = seat.seat;
  player.CurrentBalance = seat.chips;
  player.Status = static_cast<int>(seat.status);
  if (cardsShown) player.Cards = CardCodes(seat.cards);
  if (cardsShown && seat.hand) player.Hand = Hand{std::string(HandName(seat.hand->kind)), seat.hand->score};
  player.IsGameWon = seat.isGameWon;
  player.WonAmount = IntField(seat.wonThisRound);
  player.TotalWonAmount = IntField(seat.totalWon);
  player.IsPrizePoolWon = seat.isPrizePoolWon;
  return player;
}

// Adds the fields of a round that is running or just over; WriteTableView calls it in those two
// statuses only. Keys land in the view in the order they are assigned here, so moving a line
// changes the order sent.
void AddRoundFields(const TableState& table, Json& view) {
  view["RoundId"] = std::to_string(table.roundNumber);
  view["DealSitIndex"] = table.dealerSeat;
  // With no open card the key is still sent, holding an empty string, whereas WildJokerCard below
  // is left out altogether when there is none.
  view["OpenCard"] = table.openCard ? CardCode(*table.openCard) : "";
  // The closed card lies face down: its code reaches only the player who takes it, in their own cards.
  view["CloseCard"] = "";
  if (table.wildJoker) view["WildJokerCard"] = CardCode(*table.wildJoker);
  view["TurnTimeInSeconds"] = table.settings.turnTime.count();
  view["ChaalAmount"] = table.chaalAmount;
  // Whose turn it is and the seconds left are sent only while the round runs; a view at roundend
  // lacks both keys.
  if (table.status == GameStatus::roundstart) {
    view["TurnSitIndex"] = table.turnSeat;
    view["LeftTurnTimeInSeconds"] = table.turnSecondsLeft;
  }
  // A running round gives out only the commitment, and the deck and salt follow at its end. Sent
  // earlier, the deck would tell the viewer every hidden card.
  if (!table.deckProof) return;
  if (table.status == GameStatus::roundstart) view["DeckCommitment"] = table.deckProof->commitment;
  if (table.status == GameStatus::roundend) {
    view["DeckReveal"] = Json{{"Deck", CardCodes(table.deckProof->deck)}, {"Salt", table.deckProof->salt}};
  }
}

// The move as the viewer is told it. The card given for the closed card goes face down: only the one who gave it
// sees its code.
PlayerActionPush ActionRecord(const PlayerActed& acted, const std::string& roomId, int viewerUserId) {
  PlayerActionPush push;
  push.RoomId = roomId;
  push.PlayerAction.Action = static_cast<int>(acted.action);
  push.PlayerAction.UserId = acted.userId;
  push.PlayerAction.SitIndex = acted.seat;
  ActionPayload& payload = push.PlayerAction.ActionPayload;
  if (acted.betAmount) payload.BetAmount = IntField(*acted.betAmount);
  if (acted.card) {
    // For an exchange with the closed card by user 7, viewer 7 gets the card's code and viewer 8
    // an empty string. In other actions that carry a card, every viewer gets the code.
    const bool faceDown = acted.action == PlayerAction::exchangecardwithclosecard && acted.userId != viewerUserId;
    payload.Card = faceDown ? "" : CardCode(*acted.card);
  }
  payload.ResponderUserId = acted.responderUserId;
  payload.IsAccepted = acted.isAccepted;
  return push;
}

}  // namespace

// Builds the view in three steps: the encoded JoinData, then the games completed moved in ahead of
// the players, then the fields of the current status. A viewer who has no seat gets viewerSeat -1
// and sees others' cards only under the round-end rule.
Json WriteTableView(const TableState& table, int viewerUserId, bool withResults) {
  const SeatState* viewer = table.SeatOf(viewerUserId);
  const int viewerSeat = viewer ? viewer->seat : -1;
  const TableSettings& settings = table.settings;
  JoinData data;
  data.RoomId = settings.roomId;
  data.GameMode = static_cast<int>(settings.mode);
  data.GameType = static_cast<int>(settings.type);
  data.BootAmount = IntField(settings.bootAmount);
  data.MaxChaalAmount = IntField(settings.maxChaalAmount);
  data.MaxPotAmount = IntField(settings.maxPotAmount);
  data.PotAmount = IntField(table.pot);
  data.IsPrivate = settings.isPrivate;
  data.Status = static_cast<int>(table.status);
  data.NumberOfGames = settings.numberOfGames;
  for (const SeatState& seat : table.seats) {
    data.Players.push_back(PlayerRecord(table, seat, viewerSeat));
    // back() is the record pushed on the line above, so this must stay after the push_back.
    if (withResults) data.Players.back().WonLostAmount = seat.wonLost;
  }
  Json view = EncodeRecord(data);

  // The members beyond the record: the games played, before the players as clients have always found it, and
  // the status's own fields after the players.
  Json players = std::move(view["Players"]);
  // An ordered_json keeps keys in insertion order, and assigning to an existing key leaves it in
  // its old place. Players is therefore taken out and added again after NumberOfGamesCompleted.
  view.erase("Players");
  view["NumberOfGamesCompleted"] = table.gamesCompleted;
  view["Players"] = std::move(players);
  if (table.status == GameStatus::waitingforopponents) {
    view["LeftWaitingForOpponentsTimeInSeconds"] = table.waitingSecondsLeft;
  }
  if (table.status == GameStatus::roundstart || table.status == GameStatus::roundend) AddRoundFields(table, view);
  return view;
}

WrittenEvent WriteTableEvent(const TableEvent& event, int viewerUserId) {
  const auto status = [viewerUserId](const TableState& table, bool withResults = false) {
    return WrittenEvent{EventName::ON_GAME_STATUS_CHANGE, WriteTableView(table, viewerUserId, withResults)};
  };
  // Overloaded must accept every alternative of event.what, so a new event type without a handler
  // does not compile. The handlers also have to share one return type, WrittenEvent.
  return std::visit(
      Overloaded{
          [&](const PlayerJoined& joined) {
            // The newcomer is written with no viewer seat, even when the viewer is that player, so
            // their own-seat rule does not apply here.
            return WrittenEvent{EventName::ON_JOIN_ROOM, EncodeRecord(PlayerRecord(joined.table, joined.Player(), -1))};
          },
          [&](const PlayerLeft& left) {
            return WrittenEvent{EventName::ON_LEAVE_ROOM, EncodeRecord(LeaveRoomData{event.roomId, left.userId})};
          },
          [&](const WaitingForOpponents& changed) { return status(changed.table); },
          [&](const RoundSetUp& changed) { return status(changed.table); },
          [&](const RoundStarted& changed) { return status(changed.table); },
          [&](const RoundEnded& changed) { return status(changed.table); },
          [&](const GameClosed& closed) {
            // The one status event that asks for results, so each player carries WonLostAmount.
            // Message comes last, and its key is absent when there is no text.
            WrittenEvent written = status(closed.table, true);
            if (!closed.message.empty()) written.payload["Message"] = closed.message;
            return written;
          },
          [&](const CardsDealt& dealt) {
            // The cards are written for whoever viewerUserId names, without a check here; the
            // caller has to pass this event on only for the player dealt to.
            return WrittenEvent{EventName::ON_UPDATE_PLAYER_CARDS,
                                EncodeRecord(PlayerCardsData{event.roomId, CardCodes(dealt.cards)})};
          },
          [&](const TurnChanged& turn) {
            return WrittenEvent{EventName::ON_PLAYER_TURN_CHANGE,
                                EncodeRecord(TurnChangeData{event.roomId, turn.seat, IntField(turn.chaalAmount),
                                                            turn.secondsLeft})};
          },
          [&](const PlayerActed& acted) {
            return WrittenEvent{EventName::ON_PLAYER_ACTION,
                                EncodeRecord(ActionRecord(acted, event.roomId, viewerUserId))};
          },
          [&](const SideShowHands& shown) {
            SideShowsPlayers players;
            for (const SideShowHands::Hand& hand : shown.players) {
              players.Players.push_back(CardShowData{hand.userId, CardCodes(hand.cards)});
            }
            // RoomId goes in first so that it precedes the players, whose fields are then added to
            // the same object. As with dealt cards, the viewer is not consulted, so the caller
            // picks the receivers.
            Json payload{{"RoomId", event.roomId}};
            EncodeFieldsInto(players, payload);
            return WrittenEvent{EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED, std::move(payload)};
          },
          [&](const ChatSaid& said) {
            return WrittenEvent{EventName::ON_RECEIVE_MESSAGE,
                                EncodeRecord(ReceivedMessage{event.roomId, said.userId, MessagePayload{said.text}})};
          },
      },
      event.what);
}

}  // namespace tarvolo::server
