/*
 * Sends the player's table requests over the socket and turns the replies into session state,
 * scene changes and messages. A room request stores the room through TakeRoom and goes on to
 * EmitJoinRoom, whose reply OnJoined records before loading the table scene; EmitLeaveRoom ends in
 * OnLeft, which resets the game data and loads the home scene. Moves go through EmitAction and
 * SendMove, chat through SendChat. Room, join and leave requests raise the loading view, and their
 * failure paths lower it. Many reply callbacks capture this object, so it must outlive the replies
 * it waits for.
 */
#include "client/core/table/socket/TableRequests.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "client/core/model/Log.h"
#include "client/core/model/RecordDecoding.h"
#include "client/core/table/socket/TableScenes.h"
#include "client/core/ui/common/CommonTimings.h"
#include "common/wire/EnumNames.h"
#include "common/wire/EventName.h"

namespace tarvolo {
namespace {

// A mode the server knows as a variant.
bool IsVariant(GameMode mode) { return !EnumName(mode).empty(); }

// Gives nothing when the content is no object or the member is missing or no string, so callers
// can pass reply content unchecked. The object test is repeated before the iterator is used,
// because end() only stands in for a search that did not happen.
std::optional<std::string> TextMember(const Json& content, std::string_view name) {
  const auto found = content.is_object() ? content.find(name) : content.end();
  if (!content.is_object() || found == content.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

template <class T>
std::optional<T> NumberMember(const Json& content, std::string_view name) {
  // The member is indexed only after contains has found it, since indexing a const object by a
  // missing key is not allowed. A value that ReadScalar refuses counts as missing.
  T value{};
  if (!content.is_object() || !content.contains(name) || !record_decoding::ReadScalar(content[std::string(name)], value))
    return std::nullopt;
  return value;
}

// Fields a move does not use stay unset; MovePayload decides by action which of them are sent.
table::MoveRequest Move(PlayerAction action, std::optional<int> betAmount = std::nullopt, std::string_view card = {},
                        std::optional<bool> isAccepted = std::nullopt) {
  table::MoveRequest move;
  move.action = action;
  move.betAmount = betAmount;
  move.card = std::string(card);
  move.isAccepted = isAccepted;
  return move;
}

// A move's "ActionPayload": what the move carries, in the order the server reads it.
Json MovePayload(const table::MoveRequest& move) {
  // Starting from an object makes a pack send {} rather than null.
  Json payload = Json::object();
  switch (move.action) {
    case PlayerAction::pack: break;
    // An answer left unset goes out as a refusal.
    case PlayerAction::sideshowresponse: payload["IsAccepted"] = move.isAccepted.value_or(false); break;
    case PlayerAction::exchangecardwithopencard:
    case PlayerAction::exchangecardwithclosecard:
      payload["BetAmount"] = move.betAmount.value_or(0);
      payload["Card"] = move.card;
      break;
    // The remaining moves carry only their amount: a chaal of 200 sends {"BetAmount": 200}, and an
    // unset amount is sent as 0.
    default: payload["BetAmount"] = move.betAmount.value_or(0); break;
  }
  return payload;
}

// What a table that cannot be shown tells the player on the way home.
constexpr std::string_view kTableCannotShow = "This table cannot be shown";

}  // namespace

// The ids are read anew for each request, so a request carries the user signed in when it is sent.
Json TableRequests::Request() const {
  Json request = Json::object();
  request["UserId"] = ports_.manager.UserId();
  request["DeviceId"] = ports_.manager.DeviceId();
  return request;
}

void TableRequests::EmitWithLoading(std::string_view event, Json request, SocketSession::ReplyCallback onReply) {
  // Raised before the emit, so that a reply lowering the view cannot come first and leave it up.
  // Nothing here lowers it again: that is up to the reply's callback.
  ports_.views.setLoadingView(true);
  ports_.socket.EmitSocketEvent(event, std::move(request), std::move(onReply));
}

void TableRequests::EmitReqestRoom_Freemium() {
  Json request = Request();
  // A mode without a wire name is left out of the request rather than sent as a bare number.
  if (IsVariant(ports_.manager.gameMode)) request["GameMode"] = static_cast<int>(ports_.manager.gameMode);
  EmitWithLoading(EventName::FREEMIUM_REQUEST_ROOM, std::move(request), [this](const Json& reply) {
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    if (envelope.StatusCode != ReplyEnvelope::kSuccess) return ShowFailure(envelope);
    // The loading view stays up between the two requests: TakeRoom lowers it only when it fails.
    if (TakeRoom(envelope, false)) EmitJoinRoom(false);
  });
}

void TableRequests::EmitPaidRequstRoom() {
  Json request = Request();
  request["LobbyId"] = ports_.data.realMoneyLobbyId;
  EmitWithLoading(EventName::REAL_MONEY_REQUEST_ROOM, std::move(request), [this](const Json& reply) {
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    if (envelope.StatusCode != ReplyEnvelope::kSuccess) {
      ShowFailure(envelope);
      // Home is loaded only from another scene, so a failure on the home scene shows its message
      // without reloading it.
      if (ports_.navigation.ActiveSceneName() != EnumName(Scene::HomeScene)) ports_.navigation.LoadHomeScene();
      return;
    }
    if (TakeRoom(envelope, false)) EmitJoinRoom(false);
  });
}

void TableRequests::EmitReqestRoom_PrivateRoom() {
  Json request = Request();
  request["BootAmount"] = ports_.data.privateRoomBootAmount;
  if (IsVariant(ports_.manager.gameMode)) request["GameMode"] = static_cast<int>(ports_.manager.gameMode);
  EmitWithLoading(EventName::FREEMIUM_PRIVATE_ROOM_CREATE, std::move(request), [this](const Json& reply) {
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    if (envelope.StatusCode != ReplyEnvelope::kSuccess) return ShowFailure(envelope);
    // Here the reply must bring a room code as well as a room id, or the join is not sent.
    if (TakeRoom(envelope, true)) EmitJoinRoom(false);
  });
}

void TableRequests::EmitRealMoneyPrivateRoomCreate() {
  Json request = Request();
  request["GameMode"] = static_cast<int>(ports_.manager.gameMode);
  request["EntryFee"] = ports_.data.realMoneyPrivateLobbyBootAmount;
  EmitWithLoading(EventName::REAL_MONEY_PRIVATE_ROOM_CREATE, std::move(request), [this](const Json& reply) {
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    if (envelope.StatusCode != ReplyEnvelope::kSuccess) return ShowFailure(envelope);
    if (TakeRoom(envelope, true)) EmitJoinRoom(false);
  });
}

void TableRequests::EmitJoinRoom(bool isRejoin) {
  Json request = Request();
  // The flag picks which identifier names the room, so it must already fit the room when this is
  // called; OnJoined updates it only once the join has been answered.
  if (ports_.data.isPrivateGame) {
    request["RoomCode"] = ports_.manager.PrivateRoomCode;
  } else {
    request["RoomId"] = ports_.manager.RoomId;
  }
  EmitWithLoading(EventName::JOIN_ROOM, std::move(request), [this, isRejoin](const Json& reply) {
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    if (envelope.StatusCode != ReplyEnvelope::kSuccess) return ShowFailure(envelope);
    OnJoined(envelope, isRejoin);
  });
}

void TableRequests::EmitLeaveRoom() {
  Json request = Request();
  request["RoomId"] = ports_.manager.RoomId;
  EmitWithLoading(EventName::LEAVE_ROOM, std::move(request), [this](const Json& reply) {
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    if (envelope.StatusCode != ReplyEnvelope::kSuccess) return ShowFailure(envelope);
    OnLeft(envelope);
  });
}

void TableRequests::EmitStartGame_PrivateRoom() {
  Json request = Request();
  request["RoomId"] = ports_.manager.RoomId;
  // Sent without the loading view, and success changes nothing here; only a failure is shown.
  ports_.socket.EmitSocketEvent(EventName::PRIVATE_ROOM_START_GAME, std::move(request), [this](const Json& reply) {
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    if (envelope.StatusCode != ReplyEnvelope::kSuccess) ShowFailure(envelope);
  });
}

void TableRequests::PlayerActionPack(Continuation callBack) {
  EmitAction(Move(PlayerAction::pack), std::move(callBack));
}

void TableRequests::PlayerActionChal(int betAmount, bool isChal2x, Continuation callBack) {
  // The flag changes only the action, not the amount: 200 with `isChal2x` set sends chaal2x with
  // 200, so the caller passes the final bet.
  EmitAction(Move(isChal2x ? PlayerAction::chaal2x : PlayerAction::chaal, betAmount), std::move(callBack));
}

void TableRequests::PlayerActionSideShowRequest(int chaalAmount, Continuation callBack) {
  EmitAction(Move(PlayerAction::sideshowrequest, chaalAmount), std::move(callBack));
}

void TableRequests::PlayerActionSideShowRequestAccpetReject(bool IsAccepted, Continuation callBack) {
  // The empty bet and card only hold their places, so that the answer lands in the last parameter.
  EmitAction(Move(PlayerAction::sideshowresponse, std::nullopt, {}, IsAccepted), std::move(callBack));
}

void TableRequests::PlayerActionShowRequest(int chaalAmount, Continuation callBack) {
  EmitAction(Move(PlayerAction::show, chaalAmount), std::move(callBack));
}

void TableRequests::PlayerActionExchangeCardWithOpenCard(int betAmount, std::string_view card, Continuation callBack) {
  EmitAction(Move(PlayerAction::exchangecardwithopencard, betAmount, card), std::move(callBack));
}

void TableRequests::PlayerActionExchangeCardWithCloseCard(int betAmount, std::string_view card, Continuation callBack) {
  EmitAction(Move(PlayerAction::exchangecardwithclosecard, betAmount, card), std::move(callBack));
}

// The continuation runs only when the server accepts the move; on a refusal the player gets a
// message and the continuation is dropped. An empty continuation is allowed.
void TableRequests::EmitAction(const table::MoveRequest& move, Continuation callBack) {
  SendMove(move, [this, callBack = std::move(callBack)](int statusCode, const std::string& message) {
    if (statusCode != ReplyEnvelope::kSuccess) return ShowMoveFailure(message);
    if (callBack) callBack();
  });
}

// Hands the outcome to `answered` for success and failure alike and shows nothing itself. The
// callback holds only `answered`, not this object, so whatever the answer touches is the caller's
// to keep alive.
void TableRequests::SendMove(const table::MoveRequest& move, Answer answered) {
  Json request = Request();
  request["RoomId"] = ports_.manager.RoomId;
  request["Action"] = static_cast<int>(move.action);
  request["ActionPayload"] = MovePayload(move);
  ports_.socket.EmitSocketEvent(EventName::PLAYER_ACTION, std::move(request),
                                [answered = std::move(answered)](const Json& reply) {
                                  const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
                                  if (answered) answered(envelope.StatusCode, envelope.Message);
                                });
}

// A failed message shows a toast but leaves the loading view alone, unlike a failed move; success
// is silent.
void TableRequests::SendMessage(std::string_view msg) {
  SendChat(msg, [this](int statusCode, const std::string& message) {
    if (statusCode != ReplyEnvelope::kSuccess) {
      ports_.views.showToast(std::string(kMoveFailed) + message, CommonTimings::kServerMessage);
    }
  });
}

void TableRequests::SendChat(std::string_view text, Answer answered) {
  Json request = Request();
  request["RoomId"] = ports_.manager.RoomId;
  // The text is copied into the request, so the view passed in need only last for this call.
  request["MessagePayload"] = Json{{"Text", std::string(text)}};
  ports_.socket.EmitSocketEvent(EventName::SEND_MESSAGE, std::move(request),
                                [answered = std::move(answered)](const Json& reply) {
                                  const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
                                  if (answered) answered(envelope.StatusCode, envelope.Message);
                                });
}

void TableRequests::ShowMoveFailure(const std::string& message) {
  ports_.views.showToast(std::string(kMoveFailed) + message, CommonTimings::kServerMessage);
  // SendMove does not raise the loading view; lowering it here ends one that the caller may have
  // put up.
  ports_.views.setLoadingView(false);
}

// Resumes a game the login reply reports as unfinished. Content without such a room object does
// nothing, so this can be called after each login.
void TableRequests::RejoinUnfinishedGame(const Json& loginContent) {
  const auto unfinished = loginContent.is_object() ? loginContent.find("UnfinishedGameRoom") : loginContent.end();
  if (!loginContent.is_object() || unfinished == loginContent.end() || !unfinished->is_object()) return;
  const auto sideShow = unfinished->find("SideShow");
  if (sideShow != unfinished->end()) {
    // The requester is stored before the join is sent, so it is in place when the table opens. A
    // side show that is no object, or has no readable id, leaves the stored value as it was.
    if (const auto requester = NumberMember<int>(*sideShow, "RequesterUserId")) {
      ports_.data.SideShowRequestUserId = *requester;
    }
  }
  const std::optional<std::string> roomId = TextMember(*unfinished, "RoomId");
  if (!roomId) return;
  Log(fmt::format("Rejoin room {}", *roomId));
  ports_.manager.RoomId = *roomId;
  EmitJoinRoom(true);
}

bool TableRequests::TakeRoom(const ReplyEnvelope& reply, bool withCode) {
  const std::optional<std::string> roomId = TextMember(reply.Content, "RoomId");
  const std::optional<std::string> roomCode = TextMember(reply.Content, "RoomCode");
  // Both values are checked before either is stored, so a bad reply leaves the session's room
  // untouched. With `withCode` set, a reply holding only a RoomId is refused and that id is not
  // kept.
  if (!roomId || (withCode && !roomCode)) {
    Log(fmt::format("A room reply without its room: {}", reply.Content.dump()), LogColor::Red);
    ports_.views.setLoadingView(false);
    return false;
  }
  ports_.manager.RoomId = *roomId;
  if (withCode) ports_.manager.PrivateRoomCode = *roomCode;
  return true;
}

void TableRequests::OnJoined(const ReplyEnvelope& reply, bool isRejoin) {
  const Json& content = reply.Content;
  // Tested before anything is stored, so a reply without a table leaves the session data as it was
  // and no scene is loaded.
  if (!content.is_object()) {
    Log(fmt::format("A join reply without its table: {}", content.dump()), LogColor::Red);
    ports_.views.setLoadingView(false);
    return;
  }
  GameData& data = ports_.data;
  GameManager& manager = ports_.manager;
  data.roomJoinJsonData = content;
  data.roomJoinData = DecodeRecord<JoinData>(content);
  // A reference into the session, not a copy: replacing roomJoinData further down would change
  // what the later lines read.
  const JoinData& table = data.roomJoinData;
  data.lastBootAmount = table.BootAmount;
  data.isPrivateGame = table.IsPrivate;
  manager.gameType = static_cast<GameType>(table.GameType);
  // The number is cast without a range check; a mode that has no table is caught by the scene
  // lookup below.
  manager.gameMode = static_cast<GameMode>(table.GameMode);
  if (manager.gameType == GameType::RealMoney && !table.IsPrivate) {
    // A missing or unreadable member keeps the value already held: with lobby 7 stored and no
    // LobbyId in the reply, it stays 7. The private room's members below follow the same rule.
    data.realMoneyLobbyId = NumberMember<int>(content, "LobbyId").value_or(data.realMoneyLobbyId);
  }
  if (table.IsPrivate) {
    data.minPlayers = NumberMember<int>(content, "MinPlayers").value_or(data.minPlayers);
    data.createrUserId = NumberMember<int>(content, "CreatorUserId").value_or(data.createrUserId);
    manager.PrivateRoomCode = TextMember(content, "RoomCode").value_or(manager.PrivateRoomCode);
    manager.RoomId = TextMember(content, "RoomId").value_or(manager.RoomId);
  }
  const std::optional<Scene> scene = TableSceneFor(manager.gameMode);
  if (!scene) {
    Log(fmt::format("Joined room {} of game mode {}, which no table shows: leaving", manager.RoomId, table.GameMode),
        LogColor::Red);
    ports_.views.showToast(kTableCannotShow, CommonTimings::kServerMessage);
    // The server has already accepted the join, so the room has to be left properly; the leave
    // reply then takes the player home through OnLeft.
    EmitLeaveRoom();
    return;
  }
  if (isRejoin) Log(fmt::format("Rejoined room {}", manager.RoomId));
  // Called once the session holds the new table and before its scene loads, so the hook sees the
  // current data. It has run even if the load then reports faults.
  if (ports_.sessions.onJoined) ports_.sessions.onJoined(manager.gameMode, isRejoin);
  const std::vector<std::string> faults = ports_.navigation.LoadSceneByName(EnumName(*scene));
  // Only a failed load lowers the loading view here; after a successful one it is left to others
  // to lower.
  if (!faults.empty()) {
    for (const std::string& fault : faults) Log(fmt::format("{}: {}", EnumName(*scene), fault), LogColor::Red);
    ports_.views.setLoadingView(false);
  }
}

void TableRequests::OnLeft(const ReplyEnvelope& reply) {
  if (ports_.sessions.onOwnLeave) ports_.sessions.onOwnLeave(ports_.manager.gameMode);
  if (ports_.manager.gameType == GameType::Freemium) {
    // Only a freemium table updates the stored total, and a reply without a readable amount keeps
    // the old one.
    if (const auto wonLost = NumberMember<std::int64_t>(reply.Content, "WonLostAmount")) {
      ports_.data.userData.Content.WonLostAmount = *wonLost;
    }
  }
  // The reset comes after the hook and the total, and before the scene change, so the home scene
  // loads with the game data already reset.
  ports_.data.ResetGameDataAfterLeavingRoom();
  ports_.navigation.LoadSceneByName(EnumName(Scene::HomeScene));
  ports_.views.setLoadingView(false);
}

// Ends what EmitWithLoading began: the server's message is shown as it came, without the prefix
// failed moves get, and the loading view is lowered so the player can go on.
void TableRequests::ShowFailure(const ReplyEnvelope& reply) {
  ports_.views.showToast(reply.Message, CommonTimings::kServerMessage);
  ports_.views.setLoadingView(false);
}

}  // namespace tarvolo
