/*
 * Turns the JSON of the table's server events into the typed records that the models work with.
 * Each reader checks the members it cannot do without, decodes the rest through the shared record
 * decoding, and returns nothing when the event cannot be used. Other missing members are logged
 * and mostly replaced by defaults, so an incomplete event still gets through. Enumerations and
 * sender ids may come in two forms and are rewritten as numbers in a copy before decoding.
 */
#include "client/core/table/model/TableEvents.h"

#include <fmt/format.h>

#include <charconv>
#include <initializer_list>
#include <string_view>

#include "client/core/model/CardCode.h"
#include "client/core/model/Log.h"
#include "client/core/model/RecordDecoding.h"
#include "common/wire/EnumNames.h"
#include "common/wire/EventName.h"
#include "common/wire/TablePushRecords.h"

namespace tarvolo::table {
namespace {

// Reads the members of one event's object, logging what is missing or unreadable under the event's name.
class EventReader {
 public:
  // Keeps references to the JSON and the name, so both must outlive the reader. Data that is no
  // object is logged once here, and afterwards every member counts as missing.
  EventReader(const Json& data, std::string_view event) : data_(data), event_(event) {
    if (!data_.is_object()) Log(fmt::format("{}: the data is no object", event_));
  }

  // A member that is present but null counts as missing.
  bool Has(std::string_view key) const {
    if (!data_.is_object()) return false;
    const auto found = data_.find(key);
    return found != data_.end() && !found->is_null();
  }

  // The value, or nothing (logged) when it is missing or of the wrong kind.
  template <class T>
  std::optional<T> Required(std::string_view key) const {
    if (!Has(key)) {
      Log(fmt::format("{}: \"{}\" is missing", event_, key));
      return std::nullopt;
    }
    // The member exists at this point, so Optional can only fail on its kind and logs that itself;
    // each failure gives one log line.
    return Optional<T>(key);
  }

  // The value, or nothing when it is missing (silently) or of the wrong kind (logged).
  template <class T>
  std::optional<T> Optional(std::string_view key) const {
    if (!Has(key)) return std::nullopt;
    const Json& value = *data_.find(key);
    T out{};
    if (Read(value, out)) return out;
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw while the log line is being built.
    Log(fmt::format("{}: \"{}\" is unreadable: {}", event_, key,
                    value.dump(-1, ' ', false, Json::error_handler_t::replace)));
    return std::nullopt;
  }

  // Despite its name this returns a member of any kind, or null when it is missing, so callers
  // test for an object, array or string themselves. The pointer leads into the event's own JSON
  // and lives no longer than it.
  const Json* Object(std::string_view key) const { return Has(key) ? &*data_.find(key) : nullptr; }

  // Only logs the gaps. It neither stops the reading nor reports back to the caller.
  void RequireAll(std::initializer_list<std::string_view> keys) const {
    for (const std::string_view key : keys) {
      if (!Has(key)) Log(fmt::format("{}: \"{}\" is missing", event_, key));
    }
  }

 private:
  // Chosen over the template for doubles, and takes whole numbers too: a 5 reads as 5.0.
  static bool Read(const Json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
  }
  template <class T>
  static bool Read(const Json& value, T& out) {
    return record_decoding::ReadScalar(value, out);
  }

  const Json& data_;
  std::string_view event_;
};

// An enumeration sent as its number or its name; nothing for anything else.
template <class E>
std::optional<E> ReadEnum(const Json& value, int count) {
  std::optional<E> parsed;
  if (value.is_number_integer()) {
    parsed = static_cast<E>(value.get<std::int64_t>());
  } else if (value.is_string()) {
    parsed = ParseEnum<E>(value.get<std::string>());
  }
  // The range test covers numbers and names alike. With a count of 7, the values 0 to 6 pass and 7
  // gives nothing.
  if (!parsed || static_cast<int>(*parsed) < 0 || static_cast<int>(*parsed) >= count) return std::nullopt;
  return parsed;
}

// A card code no deck holds is logged and left out, so that no face is drawn for it: a middle card becomes none,
// a shown hand loses the card.
void LeaveOutUnknownCards(StatusChange& change, std::string_view event) {
  const auto known = [event](const std::string& code, std::string_view where) {
    if (IsKnownCardCode(code)) return true;
    Log(fmt::format("{}: unknown card code \"{}\" in {} left out", event, code, where));
    return false;
  };
  for (auto [code, where] : {std::pair{&change.openCard, "OpenCard"}, std::pair{&change.closeCard, "CloseCard"},
                             std::pair{&change.wildJokerCard, "WildJokerCard"}}) {
    // An empty code means that no card was sent, so it is passed over without a log line.
    if (!code->empty() && !known(*code, where)) code->clear();
  }
  for (Player& player : change.table.Players) {
    std::erase_if(player.Cards, [&known](const std::string& code) { return !known(code, "a player's Cards"); });
  }
}

// Shared by the status push and the join answer. Only a missing or unknown status makes it return
// nothing; everything else that is absent is logged or given a default, and the change is still
// returned.
std::optional<StatusChange> ReadStatus(const Json& data, std::string_view event) {
  const EventReader reader(data, event);
  const Json* statusValue = reader.Object("Status");
  const auto status = statusValue ? ReadEnum<GameStatus>(*statusValue, 7) : std::nullopt;
  if (!status) {
    Log(fmt::format("{}: \"Status\" is missing or names no status", event));
    return std::nullopt;
  }
  StatusChange change;
  change.status = *status;
  if (statusValue->is_string()) {
    // The table record reads the status as a number only; a status sent by name is kept by its number.
    Json numbered = data;
    // Written into a copy, since the event's data is const and the checks below go on reading it
    // as it was sent.
    numbered["Status"] = static_cast<int>(*status);
    change.table = DecodeRecord<JoinData>(numbered);
  } else {
    change.table = DecodeRecord<JoinData>(data);
  }
  reader.RequireAll({"RoomId", "Players"});

  // Members given a value here need no test by the user of the change: a missing seat index
  // becomes -1, since 0 could be a real seat. Those left optional keep "not sent" apart from a
  // real 0, as with PotAmount.
  change.roundId = reader.Optional<std::string>("RoundId").value_or("");
  change.dealSitIndex = reader.Optional<int>("DealSitIndex").value_or(-1);
  change.openCard = reader.Optional<std::string>("OpenCard").value_or("");
  change.closeCard = reader.Optional<std::string>("CloseCard").value_or("");
  change.wildJokerCard = reader.Optional<std::string>("WildJokerCard").value_or("");
  change.turnTimeInSeconds = reader.Optional<int>("TurnTimeInSeconds").value_or(0);
  change.leftTurnTimeInSeconds = reader.Optional<int>("LeftTurnTimeInSeconds");
  change.turnSitIndex = reader.Optional<int>("TurnSitIndex");
  change.chaalAmount = reader.Optional<int>("ChaalAmount");
  change.potAmount = reader.Optional<std::int64_t>("PotAmount");
  change.numberOfGamesCompleted = reader.Optional<int>("NumberOfGamesCompleted").value_or(0);
  change.leftWaitingSeconds = reader.Optional<double>("LeftWaitingForOpponentsTimeInSeconds");
  change.deckCommitment = reader.Optional<std::string>("DeckCommitment").value_or("");

  if (const Json* reveal = reader.Object("DeckReveal")) {
    const EventReader revealReader(*reveal, "DeckReveal");
    DeckReveal read;
    read.Salt = revealReader.Required<std::string>("Salt").value_or("");
    if (const Json* deck = revealReader.Object("Deck"); deck && deck->is_array()) {
      // A code that is no text keeps its place as an empty code, so the deck's length still shows.
      for (const Json& code : *deck) read.Deck.push_back(code.is_string() ? code.get<std::string>() : "");
    } else {
      Log("DeckReveal: \"Deck\" is missing or no list");
    }
    // Set even when the salt or the deck could not be read. ShuffleCheck then finds fewer than 52
    // cards or an empty salt and reports the proof as failed, where an absent reveal would give no
    // verdict.
    change.deckReveal = std::move(read);
  }
  // The revealed deck is left as it was sent, because dropping a code from it would change its
  // length and its digest.
  LeaveOutUnknownCards(change, event);

  // These checks look at the raw event, so a card cleared just above for its unknown code is not
  // logged a second time as missing.
  switch (change.status) {
    case GameStatus::waitingforopponents: reader.RequireAll({"LeftWaitingForOpponentsTimeInSeconds"}); break;
    case GameStatus::roundstart:
      reader.RequireAll({"RoundId", "DealSitIndex", "OpenCard", "CloseCard", "TurnTimeInSeconds", "PotAmount"});
      if (change.table.GameMode == static_cast<int>(GameMode::TvJ)) reader.RequireAll({"WildJokerCard"});
      break;
    case GameStatus::roundend: reader.RequireAll({"RoundId", "DealSitIndex", "PotAmount"}); break;
    default: break;
  }

  if (change.status == GameStatus::gamecancel) {
    for (const Player& player : change.table.Players) {
      // Entries with user id 0 or without an amount are skipped; an amount of 0 is kept, since the
      // test is for presence.
      if (player.UserId != 0 && player.WonLostAmount) change.wonLost.push_back({player.UserId, *player.WonLostAmount});
    }
  }
  return change;
}

}  // namespace

// Differs from the join reader below only in the event name used in the log.
std::optional<StatusChange> ReadStatusChange(const Json& data) {
  return ReadStatus(data, EventName::ON_GAME_STATUS_CHANGE);
}

std::optional<StatusChange> ReadJoinContent(const Json& content) { return ReadStatus(content, EventName::JOIN_ROOM); }

std::optional<TurnChange> ReadTurnChange(const Json& data) {
  const EventReader reader(data, EventName::ON_PLAYER_TURN_CHANGE);
  reader.RequireAll({"TurnSitIndex", "ChaalAmount"});
  const auto turn = DecodeRecord<TurnChangeData>(data);
  // A negative seat drops the whole event, while an amount of 0 is only logged and passed on.
  if (turn.TurnSitIndex < 0) return std::nullopt;
  if (turn.ChaalAmount == 0) Log(fmt::format("{}: a chaal amount of 0", EventName::ON_PLAYER_TURN_CHANGE));
  return TurnChange{turn.TurnSitIndex, turn.ChaalAmount};
}

// Reads in three levels: the event, its PlayerAction object and that object's payload. Nothing is
// returned when the object or its move cannot be read; a gap in the payload is only logged.
std::optional<ActionEvent> ReadPlayerAction(const Json& data) {
  const EventReader outer(data, EventName::ON_PLAYER_ACTION);
  const Json* object = outer.Object("PlayerAction");
  if (!object || !object->is_object()) {
    Log(fmt::format("{}: \"PlayerAction\" is missing or no object", EventName::ON_PLAYER_ACTION));
    return std::nullopt;
  }
  const EventReader reader(*object, EventName::ON_PLAYER_ACTION);
  const Json* actionValue = reader.Object("Action");
  const auto action = actionValue ? ReadEnum<PlayerAction>(*actionValue, 8) : std::nullopt;
  if (!action) {
    Log(fmt::format("{}: \"Action\" is missing or names no move", EventName::ON_PLAYER_ACTION));
    return std::nullopt;
  }
  reader.RequireAll({"UserId", "SitIndex"});
  // The record reads the move as a number only; a move sent by name is kept by its number.
  Json numbered = data;
  // PlayerAction was found to be an object above, so this sets one member and leaves its others in
  // place.
  numbered["PlayerAction"]["Action"] = static_cast<int>(*action);
  const PlayerActionData move = DecodeRecord<PlayerActionPush>(numbered).PlayerAction;

  ActionEvent event;
  event.action = *action;
  event.userId = move.UserId;
  event.sitIndex = move.SitIndex;
  const ActionPayload& carried = move.ActionPayload;
  static const Json kNoPayload = Json::object();
  const Json* payloadValue = reader.Object("ActionPayload");
  const EventReader payload(payloadValue ? *payloadValue : kNoPayload, "ON_PLAYER_ACTION payload");
  // Copies only the members that belong to the move; the rest of the event keeps its defaults, and
  // a pack carries nothing more.
  switch (event.action) {
    case PlayerAction::chaal:
    case PlayerAction::chaal2x:
    case PlayerAction::show:
      payload.RequireAll({"BetAmount"});
      event.betAmount = carried.BetAmount;
      break;
    case PlayerAction::exchangecardwithopencard:
    case PlayerAction::exchangecardwithclosecard:
      payload.RequireAll({"BetAmount"});
      event.betAmount = carried.BetAmount;
      // The closed card travels empty to everyone: the card given away stays face down.
      event.card = carried.Card.value_or("");
      break;
    case PlayerAction::sideshowrequest:
      payload.RequireAll({"BetAmount", "ResponderUserId"});
      event.betAmount = carried.BetAmount;
      event.responderUserId = carried.ResponderUserId;
      break;
    case PlayerAction::sideshowresponse:
      payload.RequireAll({"IsAccepted"});
      event.isAccepted = carried.IsAccepted;
      break;
    case PlayerAction::pack: break;
  }
  return event;
}

// A missing list and an empty one differ: without Cards the result is nothing, while an empty
// array still gives a list.
std::optional<std::vector<std::string>> ReadOwnCards(const Json& data) {
  const EventReader reader(data, EventName::ON_UPDATE_PLAYER_CARDS);
  const Json* cards = reader.Object("Cards");
  if (!cards) return std::nullopt;
  if (!cards->is_array()) {
    Log(fmt::format("{}: \"Cards\" is no list", EventName::ON_UPDATE_PLAYER_CARDS));
    return std::nullopt;
  }
  // A card that is no text is logged by the decoding and left out.
  return DecodeRecord<PlayerCardsData>(data).Cards;
}

std::optional<ChatMessage> ReadChatMessage(const Json& data) {
  const EventReader reader(data, EventName::ON_RECEIVE_MESSAGE);
  std::optional<int> sender;
  if (const Json* value = reader.Object("SenderUserId")) {
    if (value->is_number_integer()) {
      sender = reader.Optional<int>("SenderUserId");
    } else if (value->is_string()) {
      const std::string text = value->get<std::string>();
      int number = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
      // The whole text must be the number: "12" gives 12, but "12a" stops before the end and is
      // refused. A leading space or plus sign and a number too large for int fail with an error.
      if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) sender = number;
    }
  }
  // Without a sender the chat could not tell the user's own echo from another player's line, so
  // the message is dropped.
  if (!sender) {
    Log(fmt::format("{}: \"SenderUserId\" is no decimal integer", EventName::ON_RECEIVE_MESSAGE));
    return std::nullopt;
  }
  // The record reads the sender as a number only; one sent as decimal text is kept by its number.
  Json numbered = data;
  numbered["SenderUserId"] = *sender;
  const ReceivedMessage received = DecodeRecord<ReceivedMessage>(numbered);
  ChatMessage message;
  message.senderUserId = received.SenderUserId;
  message.text = received.MessagePayload.Text;
  // A payload that names its text otherwise still gives it: the text is its first member's value.
  if (const Json* payload = reader.Object("MessagePayload");
      message.text.empty() && payload && payload->is_object() && !payload->empty() && payload->begin()->is_string()) {
    // Reached only when the decoded text is empty. If the first member is no string the text stays
    // empty, and TableChat::Receive ignores the message.
    message.text = payload->begin()->get<std::string>();
  }
  return message;
}

// Neither this reader nor the next checks for required members, and their return types cannot tell
// the caller that an event was unusable.
Player ReadJoiningPlayer(const Json& data) { return DecodeRecord<Player>(data); }

SideShowsPlayers ReadSideShowPlayers(const Json& data) { return DecodeRecord<SideShowsPlayers>(data); }

}  // namespace tarvolo::table
