#include "client/core/table/socket/TablePushes.h"

#include <fmt/format.h>

#include <charconv>

#include "client/core/model/CardCode.h"
#include "client/core/model/Log.h"
#include "client/core/model/RecordDecoding.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {
namespace {

using record_decoding::ReadScalar;

const Json& Member(const Json& object, std::string_view name) {
  static const Json absent;
  if (!object.is_object()) return absent;
  const auto found = object.find(name);
  return found == object.end() ? absent : *found;
}

template <class T>
std::optional<T> Scalar(const Json& object, std::string_view name) {
  T value{};
  if (!ReadScalar(Member(object, name), value)) return std::nullopt;
  return value;
}

std::string RoomOf(const Json& payload) { return Scalar<std::string>(payload, "RoomId").value_or(""); }

// An enumerator read by name or by number; none for a value that names no enumerator.
template <class E>
std::optional<E> NamedOrNumbered(const Json& value) {
  std::optional<E> parsed;
  if (value.is_string()) {
    parsed = ParseEnum<E>(value.get<std::string>());
  } else if (int number = 0; ReadScalar(value, number)) {
    parsed = static_cast<E>(number);
  }
  if (parsed && EnumName(*parsed).empty()) return std::nullopt;
  return parsed;
}

// A decimal integer given as a number or as its text.
std::optional<int> DecimalInteger(const Json& value) {
  if (int number = 0; ReadScalar(value, number)) return number;
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::string Shown(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::vector<std::string> KnownCardCodes(const std::vector<std::string>& codes, std::string_view what) {
  std::vector<std::string> known;
  for (const std::string& code : codes) {
    if (IsKnownCardCode(code)) {
      known.push_back(code);
    } else {
      Log(fmt::format("{}: unknown card code \"{}\" left out", what, code), LogColor::Red);
    }
  }
  return known;
}

PlayerLeft DecodePlayerLeft(const Json& payload) {
  PlayerLeft left{RoomOf(payload), Scalar<int>(payload, "UserId")};
  if (!left.UserId) Log(fmt::format("{} without a user number: {}", EventName::ON_LEAVE_ROOM, Shown(payload)));
  return left;
}

GameStatusChange DecodeGameStatusChange(const Json& payload) {
  GameStatusChange change;
  change.RoomId = RoomOf(payload);
  change.Status = NamedOrNumbered<GameStatus>(Member(payload, "Status"));
  Json record = payload.is_object() ? payload : Json::object();
  if (change.Status) record["Status"] = static_cast<int>(*change.Status);
  change.table = DecodeRecord<JoinData>(record);
  change.data = payload;
  if (!change.Status) {
    Log(fmt::format("{} without a status it knows: {}", EventName::ON_GAME_STATUS_CHANGE, Shown(payload)),
        LogColor::Red);
  }
  return change;
}

PlayerCards DecodePlayerCards(const Json& payload) {
  PlayerCards cards;
  cards.RoomId = RoomOf(payload);
  const Json& list = Member(payload, "Cards");
  if (list.is_array()) {
    std::vector<std::string> codes;
    for (const Json& code : list) codes.push_back(code.is_string() ? code.get<std::string>() : Shown(code));
    cards.Cards = KnownCardCodes(codes, EventName::ON_UPDATE_PLAYER_CARDS);
  } else {
    Log(fmt::format("{} without a list of cards: {}", EventName::ON_UPDATE_PLAYER_CARDS, Shown(payload)),
        LogColor::Red);
  }
  cards.data = payload.is_object() ? payload : Json::object();
  cards.data["Cards"] = cards.Cards;
  return cards;
}

TurnChange DecodeTurnChange(const Json& payload) {
  TurnChange turn;
  turn.RoomId = RoomOf(payload);
  const std::optional<int> seat = Scalar<int>(payload, "TurnSitIndex");
  const std::optional<int> chaal = Scalar<int>(payload, "ChaalAmount");
  if (!seat || !chaal) {
    Log(fmt::format("{} missing its seat or chaal amount: {}", EventName::ON_PLAYER_TURN_CHANGE, Shown(payload)),
        LogColor::Red);
  }
  turn.TurnSitIndex = seat.value_or(-1);
  turn.ChaalAmount = chaal.value_or(0);
  turn.LeftTurnTimeInSeconds = Scalar<int>(payload, "LeftTurnTimeInSeconds");
  return turn;
}

TablePlayerAction DecodeTablePlayerAction(const Json& payload) {
  TablePlayerAction action;
  action.RoomId = RoomOf(payload);
  const Json& acted = Member(payload, "PlayerAction");
  action.Action = NamedOrNumbered<PlayerAction>(Member(acted, "Action"));
  action.UserId = Scalar<int>(acted, "UserId").value_or(0);
  action.SitIndex = Scalar<int>(acted, "SitIndex").value_or(-1);
  const Json& moved = Member(acted, "ActionPayload");
  action.ActionPayload.BetAmount = Scalar<int>(moved, "BetAmount");
  action.ActionPayload.ResponderUserId = Scalar<int>(moved, "ResponderUserId");
  action.ActionPayload.IsAccepted = Scalar<bool>(moved, "IsAccepted");
  const std::string card = Scalar<std::string>(moved, "Card").value_or("");
  if (!card.empty()) {
    const std::vector<std::string> known = KnownCardCodes({card}, EventName::ON_PLAYER_ACTION);
    if (!known.empty()) action.ActionPayload.Card = card;
  }
  if (!action.Action) {
    Log(fmt::format("{} without an action it knows: {}", EventName::ON_PLAYER_ACTION, Shown(payload)), LogColor::Red);
  }
  return action;
}

SideShowCards DecodeSideShowCards(const Json& payload) {
  SideShowCards shown{RoomOf(payload), DecodeRecord<SideShowsPlayers>(payload)};
  for (CardShowData& hand : shown.players.Players) {
    hand.Cards = KnownCardCodes(hand.Cards, EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED);
  }
  return shown;
}

ChatMessage DecodeChatMessage(const Json& payload) {
  ChatMessage message;
  message.RoomId = RoomOf(payload);
  message.SenderUserId = DecimalInteger(Member(payload, "SenderUserId"));
  const Json& said = Member(payload, "MessagePayload");
  if (said.is_object() && !said.empty() && said.begin()->is_string()) message.Text = said.begin()->get<std::string>();
  if (!message.SenderUserId) {
    Log(fmt::format("{} from a sender that is not a number: {}", EventName::ON_RECEIVE_MESSAGE, Shown(payload)),
        LogColor::Red);
  }
  return message;
}

}  // namespace tarvolo
