#include "server/socket/TableEventWriter.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/wire/EventName.h"
#include "common/wire/RecordEncoder.h"
#include "common/wire/TableRecords.h"

namespace tarvolo::server {
namespace {

using Json = nlohmann::ordered_json;

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

// Chips in a record's int field; an amount past its range is held at the range's end.
int IntField(Chips amount) {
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

void AddRoundFields(const TableState& table, Json& view) {
  view["RoundId"] = std::to_string(table.roundNumber);
  view["DealSitIndex"] = table.dealerSeat;
  view["OpenCard"] = table.openCard ? CardCode(*table.openCard) : "";
  view["CloseCard"] = table.closeCard ? CardCode(*table.closeCard) : "";
  if (table.wildJoker) view["WildJokerCard"] = CardCode(*table.wildJoker);
  view["TurnTimeInSeconds"] = table.settings.turnTime.count();
  view["ChaalAmount"] = table.chaalAmount;
  if (table.status == GameStatus::roundstart) {
    view["TurnSitIndex"] = table.turnSeat;
    view["LeftTurnTimeInSeconds"] = table.turnSecondsLeft;
  }
}

Json ActionPayload(const PlayerActed& acted) {
  Json payload = Json::object();
  if (acted.betAmount) payload["BetAmount"] = *acted.betAmount;
  if (acted.card) payload["Card"] = CardCode(*acted.card);
  if (acted.responderUserId) payload["ResponderUserId"] = *acted.responderUserId;
  if (acted.isAccepted) payload["IsAccepted"] = *acted.isAccepted;
  return payload;
}

}  // namespace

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
  for (const SeatState& seat : table.seats) data.Players.push_back(PlayerRecord(table, seat, viewerSeat));
  Json view = EncodeRecord(data);

  // The members beyond the record: the games played, before the players as clients have always found it,
  // each player's result at the table's end, and the status's own fields after the players.
  Json players = std::move(view["Players"]);
  view.erase("Players");
  view["NumberOfGamesCompleted"] = table.gamesCompleted;
  if (withResults) {
    for (std::size_t i = 0; i < table.seats.size(); ++i) players[i]["WonLostAmount"] = table.seats[i].wonLost;
  }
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
  return std::visit(
      Overloaded{
          [&](const PlayerJoined& joined) {
            return WrittenEvent{EventName::ON_JOIN_ROOM, EncodeRecord(PlayerRecord(joined.table, joined.Player(), -1))};
          },
          [&](const PlayerLeft& left) {
            return WrittenEvent{EventName::ON_LEAVE_ROOM, Json{{"RoomId", event.roomId}, {"UserId", left.userId}}};
          },
          [&](const WaitingForOpponents& changed) { return status(changed.table); },
          [&](const RoundSetUp& changed) { return status(changed.table); },
          [&](const RoundStarted& changed) { return status(changed.table); },
          [&](const RoundEnded& changed) { return status(changed.table); },
          [&](const GameClosed& closed) { return status(closed.table, true); },
          [&](const CardsDealt& dealt) {
            return WrittenEvent{EventName::ON_UPDATE_PLAYER_CARDS,
                                Json{{"RoomId", event.roomId}, {"Cards", CardCodes(dealt.cards)}}};
          },
          [&](const TurnChanged& turn) {
            return WrittenEvent{EventName::ON_PLAYER_TURN_CHANGE, Json{{"RoomId", event.roomId},
                                                                      {"TurnSitIndex", turn.seat},
                                                                      {"ChaalAmount", turn.chaalAmount},
                                                                      {"LeftTurnTimeInSeconds", turn.secondsLeft}}};
          },
          [&](const PlayerActed& acted) {
            return WrittenEvent{EventName::ON_PLAYER_ACTION,
                                Json{{"RoomId", event.roomId},
                                     {"PlayerAction", Json{{"Action", static_cast<int>(acted.action)},
                                                           {"UserId", acted.userId},
                                                           {"SitIndex", acted.seat},
                                                           {"ActionPayload", ActionPayload(acted)}}}}};
          },
          [&](const SideShowHands& shown) {
            SideShowsPlayers players;
            for (const SideShowHands::Hand& hand : shown.players) {
              players.Players.push_back(CardShowData{hand.userId, CardCodes(hand.cards)});
            }
            Json payload{{"RoomId", event.roomId}};
            EncodeFieldsInto(players, payload);
            return WrittenEvent{EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED, std::move(payload)};
          },
          [&](const ChatSaid& said) {
            return WrittenEvent{EventName::ON_RECEIVE_MESSAGE, Json{{"RoomId", event.roomId},
                                                                   {"SenderUserId", said.userId},
                                                                   {"MessagePayload", Json{{"Text", said.text}}}}};
          },
      },
      event.what);
}

}  // namespace tarvolo::server
