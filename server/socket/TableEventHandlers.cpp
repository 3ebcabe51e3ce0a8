/*
 * Connects the socket requests of players to the table directory, and the directory's events back
 * to sockets and the chip ledger. A request passes through Answer, which ends a pending absence,
 * to a handler that validates its fields and calls the directory. In the other direction the
 * directory calls this object as its GameEvents: Tell pushes to the user's links, Stake and PayOut
 * move chips, RoundFinished stores the result. A failed chip movement sets a flag that holds back
 * room requests until the ledger can write again.
 */
#include "server/socket/TableEventHandlers.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

#include "common/wire/EventName.h"
#include "common/wire/RecordDecoder.h"
#include "common/wire/RecordEncoder.h"
#include "common/wire/TableRecords.h"
#include "common/wire/TablePushRecords.h"
#include "server/socket/SocketEnvelope.h"
#include "server/socket/MoveRequest.h"
#include "server/socket/TableEventWriter.h"
#include "server/socket/TableNewsLine.h"

namespace tarvolo::server {
namespace {

// A field of the wrong kind counts as missing, so callers have a single case to refuse.
std::optional<std::string> TextField(const Json& request, const char* key) {
  const auto field = request.find(key);
  if (field == request.end() || !field->is_string()) return std::nullopt;
  return field->get<std::string>();
}

std::optional<int> IntField(const Json& request, const char* key) {
  const auto field = request.find(key);
  if (field == request.end() || !field->is_number_integer()) return std::nullopt;
  // Read wide first: a number past int would otherwise wrap onto a valid one.
  const auto number = field->get<std::int64_t>();
  // For example 4294967297 is refused here; cast straight to a 32-bit int it would become 1 and
  // pass as a game mode.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

// Copies identity and looks only. Chips are not part of the profile; JoinRoom reads the balance
// and passes it to the directory separately.
PlayerProfile ProfileOf(const Account& account) {
  PlayerProfile profile;
  profile.userId = account.userId;
  profile.name = account.name;
  profile.loginType = static_cast<int>(account.loginType);
  profile.profileImageType = account.profileImageType;
  profile.profileImage = account.profileImage;
  return profile;
}

}  // namespace

TableEventHandlers::TableEventHandlers(ServerStore& store, LinkDirectory& links, Scheduler& scheduler,
                                       RandomSource& random, const PayloadCipher* cipher, ServerLog log,
                                       DirectorySettings tables)
    : store_(store),
      links_(links),
      scheduler_(scheduler),
      cipher_(cipher),
      log_(std::move(log)),
      tables_(scheduler, random, *this, std::move(tables)) {
  // Pots left open by a stop in the middle of a round go back to their payers before any table opens.
  for (const std::string& room : store_.Chips().ReturnOpenPots()) {
    if (log_) log_(fmt::format("tables: the open pot of {} went back to its payers", room));
  }
}

TableEventHandlers::~TableEventHandlers() {
  // Each pending task captures this, so it must be cancelled before the object goes.
  for (const auto& [user, task] : absences_) scheduler_.Cancel(task);
}

std::vector<SocketRoute> TableEventHandlers::Routes() {
  return {
      {EventName::FREEMIUM_REQUEST_ROOM, [this](const SocketRequest& r) { Answer(r, &TableEventHandlers::RequestRoom); }},
      {EventName::JOIN_ROOM, [this](const SocketRequest& r) { Answer(r, &TableEventHandlers::JoinRoom); }},
      {EventName::LEAVE_ROOM, [this](const SocketRequest& r) { Answer(r, &TableEventHandlers::LeaveRoom); }},
      {EventName::PLAYER_ACTION, [this](const SocketRequest& r) { Answer(r, &TableEventHandlers::PlayerAction); }},
      {EventName::SEND_MESSAGE, [this](const SocketRequest& r) { Answer(r, &TableEventHandlers::SendMessage); }},
  };
}

// The handler is a member function pointer, so the table routes share this one way in and their
// handlers only have to return a reply.
void TableEventHandlers::Answer(const SocketRequest& request,
                                ApiReply (TableEventHandlers::*handler)(int, const Json&)) {
  // The absence ends before the handler runs, even if the request is then refused. The entry is
  // erased along with the cancelled task, so that LinkGone can start a new wait later.
  if (const auto away = absences_.find(request.userId); away != absences_.end()) {
    scheduler_.Cancel(away->second);
    absences_.erase(away);
  }
  request.ack((this->*handler)(request.userId, request.payload));
}

ApiReply TableEventHandlers::RequestRoom(int userId, const Json& request) {
  const auto mode = IntField(request, "GameMode");
  // The range is checked before the cast to GameMode below, so only 0, 1 and 2 get through.
  if (!mode || *mode < 0 || *mode > 2) return Failure(422, "Choose a game variant");
  // The ledger is probed only after a failed movement; normally the flag is false and CanWrite is
  // not called. Once a probe succeeds, the flag is cleared and room requests go on as before.
  if (ledgerFailing_ && !store_.Chips().CanWrite()) return Failure(503, std::string(Table::kChipsNotRecorded));
  ledgerFailing_ = false;
  const auto account = store_.Accounts().FindById(userId);
  if (!account) return Failure(401, "Unauthenticated request");
  if (account->isGameBlocked != 0) return Failure(403, "Your account may not play");
  const std::string roomId = tables_.RequestFreemiumRoom(userId, static_cast<GameMode>(*mode));
  const Table* table = tables_.Find(roomId);
  // A seated player gets the room back whatever their balance. Others need at least the boot: with
  // a boot of 100, a balance of 100 passes and 99 is refused.
  if (!table->IsSeated(userId) &&
      store_.Chips().Balance(userId, Currency::VCoins) < table->Settings().bootAmount) {
    return Failure(422, "Not enough chips.");
  }
  return Ok("Success", Json{{"RoomId", roomId}});
}

ApiReply TableEventHandlers::JoinRoom(int userId, const Json& request) {
  const auto roomId = TextField(request, "RoomId");
  if (!roomId) return Failure(404, "Room not found");
  const Table* table = tables_.Find(*roomId);
  if (!table) return Failure(404, "Room not found");
  const auto account = store_.Accounts().FindById(userId);
  if (!account) return Failure(401, "Unauthenticated request");
  // A block keeps a player from taking a new seat, but one who is already seated can still come
  // back to the table. The private table check below makes the same exception.
  if (account->isGameBlocked != 0 && !table->IsSeated(userId)) return Failure(403, "Your account may not play");
  if (table->Settings().type != GameType::Freemium) return Failure(422, "This table is not open for free chips");
  if (table->Settings().isPrivate && !table->IsSeated(userId)) {
    return Failure(403, "A private table is joined with its room code");
  }
  const Chips chips = store_.Chips().Balance(userId, Currency::VCoins);
  const JoinOutcome joined = tables_.Join(*roomId, ProfileOf(*account), chips);
  if (!joined.result.Ok()) return joined.result;
  // The view is written for this user, the same viewer-dependent way in which Tell writes events.
  return Ok("Success", WriteTableView(joined.table, userId));
}

ApiReply TableEventHandlers::LeaveRoom(int userId, const Json& request) {
  const auto roomId = TextField(request, "RoomId");
  if (!roomId) return Failure(404, "Room not found");
  const LeaveOutcome left = tables_.Leave(userId, *roomId);
  if (!left.result.Ok()) return left.result;
  return Ok("Success", EncodeRecord(LeaveRoomReply{left.wonLostAmount}));
}

ApiReply TableEventHandlers::PlayerAction(int userId, const Json& request) {
  const auto roomId = TextField(request, "RoomId");
  if (!roomId) return Failure(404, "Room not found");
  // ReadMove only settles what the move is. Whether it is allowed now is decided in Act, whose
  // reply goes back unchanged.
  const auto move = ReadMove(request);
  if (!move) return Failure(422, "Unknown action");
  return tables_.Act(userId, *roomId, *move);
}

ApiReply TableEventHandlers::SendMessage(int userId, const Json& request) {
  const auto roomId = TextField(request, "RoomId");
  if (!roomId) return Failure(404, "Room not found");
  const auto found = request.find("MessagePayload");
  DecodeFaults faults;
  // A missing payload becomes an empty one, so it ends in the same 422 as an empty text. The
  // decode faults are not looked at here.
  const MessagePayload payload =
      found != request.end() ? DecodeRecord<MessagePayload>(*found, faults) : MessagePayload{};
  if (payload.Text.empty()) return Failure(422, "The message is empty");
  return tables_.Chat(userId, *roomId, payload.Text);
}

void TableEventHandlers::LinkGone(LinkId link) {
  const auto userId = links_.UserOf(link);
  // A link without an account, or a player without a room, has no seat to give up.
  if (!userId || !tables_.RoomOf(*userId)) return;
  // The router unbinds the link after this call: the player is away when it was the last one.
  if (links_.LinksOf(*userId).size() > 1 || absences_.contains(*userId)) return;
  const int user = *userId;
  absences_[user] = scheduler_.RunAfter(kAbsenceLimit, [this, user] { StandUpIfStillAway(user); });
}

void TableEventHandlers::StandUpIfStillAway(int userId) {
  // The task has fired, so its id is dropped first; otherwise Answer or the destructor would later
  // cancel a finished task.
  absences_.erase(userId);
  // A new link is enough to keep the seat, even if the player has sent no table request that would
  // have cancelled the wait.
  if (!links_.LinksOf(userId).empty()) return;
  if (const auto room = tables_.RoomOf(userId)) {
    const LeaveOutcome left = tables_.Leave(userId, *room);
    if (log_) log_(fmt::format("tables: user {} stood up from {} after being away ({})", userId, *room, left.wonLostAmount));
  }
}

// Serves the profile reply: a player in a room gets its id and any side show request waiting on
// them. The tourney id is left at its default.
std::optional<UnfinishedGame> TableEventHandlers::Find(int userId) {
  const auto room = tables_.RoomOf(userId);
  if (!room) return std::nullopt;
  UnfinishedGame game;
  game.roomId = *room;
  game.sideShowRequesterUserId = tables_.SideShowRequesterFor(userId);
  return game;
}

void TableEventHandlers::Tell(int userId, const TableEvent& event) {
  if (sender_ == nullptr) return;
  const auto links = links_.LinksOf(userId);
  if (links.empty()) return;
  // Written once for this user and wrapped once, then the same arguments go to each link. Users
  // without links cost no encoding at all.
  const WrittenEvent written = WriteTableEvent(event, userId);
  const Json args = PushArguments(written.payload, cipher_);
  const std::string name(written.name);
  for (LinkId link : links) sender_->Emit(link, name, args);
}

// Returns whether the stake is in the ledger; the table must not count it as paid on false. The
// failure path sets the flag that RequestRoom tests, then tries to give back what the room's pot
// already holds.
bool TableEventHandlers::Stake(int userId, const std::string& roomId, Chips amount) {
  if (store_.Chips().Stake(roomId, userId, Currency::VCoins, amount)) return true;
  // The table calls the round off: its committed stakes go back now, or at the next start if this fails too.
  ledgerFailing_ = true;
  // This may fail for the same reason as the stake. The pot then stays open in the ledger, and the
  // constructor's ReturnOpenPots picks it up at the next start.
  const bool returned = store_.Chips().ReturnPot(roomId);
  if (log_) {
    log_(fmt::format("tables: the stake of {} by user {} at {} could not be recorded; the round is called off{}", amount,
                     userId, roomId, returned ? "" : " and its pot waits for the next start"));
  }
  return false;
}

// Hands the winners' shares to the ledger in one call, so a split pot is one movement with several
// receivers. On failure it takes the same path as Stake: block new rooms, try to return the pot,
// report false.
bool TableEventHandlers::PayOut(const std::string& roomId, const std::vector<Winnings>& winnings) {
  std::vector<PotShare> shares;
  for (const Winnings& share : winnings) shares.push_back({share.userId, share.amount});
  if (store_.Chips().PayOut(roomId, Currency::VCoins, shares)) return true;
  // The table calls the round off: the stakes go back now, or at the next start if this fails too.
  ledgerFailing_ = true;
  const bool returned = store_.Chips().ReturnPot(roomId);
  if (log_) {
    log_(fmt::format("tables: the pot of {} could not be paid out; the round is called off{}", roomId,
                     returned ? "" : " and its pot waits for the next start"));
  }
  return false;
}

// Turns the engine's round record into the stored game. The time is taken here, when the round is
// reported, as the record's own fields used here carry none.
void TableEventHandlers::RoundFinished(const TableSettings& table, const RoundRecord& record) {
  FinishedGame game;
  game.roomId = table.roomId;
  game.gameType = table.type;
  game.gameMode = table.mode;
  game.potAmount = record.potAmount;
  game.finishedAt = std::chrono::system_clock::now();
  for (const RoundRecord::Seat& seat : record.seats) {
    // Bots are left out of the seats while the pot stays whole, so the stored bets can add up to
    // less than potAmount: with three bets of 100, one by a bot, the seats show 200 of 300.
    if (!seat.isBot) game.seats.push_back({seat.userId, seat.won, seat.wonAmount, seat.betAmount, seat.handName});
  }
  // A round played by bots alone leaves no seats and is not stored.
  if (!game.seats.empty()) store_.Games().Record(game);
}

void TableEventHandlers::Happened(const TableNews& news) {
  if (log_) log_(TableNewsLine(news));
}

}  // namespace tarvolo::server
