#include "server/socket/TableEventWriter.h"

#include <string>

#include "common/wire/EventName.h"

namespace tarvolo::server {
namespace {

using Json = nlohmann::ordered_json;

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

Json CardsJson(const std::vector<Card>& cards) {
  Json codes = Json::array();
  for (const Card& card : cards) codes.push_back(CardCode(card));
  return codes;
}

// One seated player; viewerSeat is the seat whose cards the viewer holds (-1 for none).
Json PlayerView(const TableState& table, const SeatState& player, int viewerSeat) {
  const bool cardsShown = player.seat == viewerSeat || (table.status == GameStatus::roundend && player.revealed);
  Json hand{{"Name", ""}, {"Score", 0}};
  if (cardsShown && player.hand) hand = Json{{"Name", HandName(player.hand->kind)}, {"Score", player.hand->score}};
  return Json{{"UserId", player.profile.userId},
              {"RoomId", table.settings.roomId},
              {"Name", player.profile.name},
              {"LoginType", player.profile.loginType},
              {"ProfileImageType", player.profile.profileImageType},
              {"ProfileImage", player.profile.profileImage},
              {"SitIndex", player.seat},
              {"CurrentBalance", player.chips},
              {"Status", static_cast<int>(player.status)},
              {"Cards", cardsShown ? CardsJson(player.cards) : Json::array()},
              {"Hand", hand},
              {"IsGameWon", player.isGameWon},
              {"WonAmount", player.wonThisRound},
              {"TotalWonAmount", player.totalWon},
              {"IsPrizePoolWon", player.isPrizePoolWon},
              {"WonPrizePoolAmount", 0}};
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
  Json players = Json::array();
  for (const SeatState& seat : table.seats) {
    Json player = PlayerView(table, seat, viewerSeat);
    if (withResults) player["WonLostAmount"] = seat.wonLost;
    players.push_back(std::move(player));
  }
  const TableSettings& settings = table.settings;
  Json view{{"RoomId", settings.roomId},
            {"GameMode", static_cast<int>(settings.mode)},
            {"GameType", static_cast<int>(settings.type)},
            {"BootAmount", settings.bootAmount},
            {"MaxChaalAmount", settings.maxChaalAmount},
            {"MaxPotAmount", settings.maxPotAmount},
            {"PotAmount", table.pot},
            {"IsPrivate", settings.isPrivate},
            {"Status", static_cast<int>(table.status)},
            {"NumberOfGames", settings.numberOfGames},
            {"NumberOfGamesCompleted", table.gamesCompleted},
            {"Players", std::move(players)}};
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
            return WrittenEvent{EventName::ON_JOIN_ROOM, PlayerView(joined.table, joined.Player(), -1)};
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
                                Json{{"RoomId", event.roomId}, {"Cards", CardsJson(dealt.cards)}}};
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
            Json players = Json::array();
            for (const SideShowHands::Hand& hand : shown.players) {
              players.push_back(Json{{"UserId", hand.userId}, {"Cards", CardsJson(hand.cards)}});
            }
            return WrittenEvent{EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED,
                                Json{{"RoomId", event.roomId}, {"Players", std::move(players)}}};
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
