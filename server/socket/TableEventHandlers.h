#pragma once
// The tables' share of the socket channel: the handlers of "FREEMIUM_REQUEST_ROOM", "JOIN_ROOM", "LEAVE_ROOM",
// "PLAYER_ACTION" and "SEND_MESSAGE" (for requests the router has checked), and the engine's pushes
// delivered to every link of their user. Chips come from and go to the ledger; a seated player
// whose links are all gone for a while is stood up.

#include <map>
#include <string>
#include <vector>

#include "common/crypto/PayloadCipher.h"
#include "server/config/ServerConfig.h"
#include "server/game/TableDirectory.h"
#include "server/socket/LinkDirectory.h"
#include "server/socket/SocketRequest.h"
#include "server/socket/UnfinishedGames.h"
#include "server/store/ServerStore.h"
#include "server/transport/SocketApplication.h"

namespace tarvolo::server {

class TableEventHandlers final : public UnfinishedGames, private GameEvents {
 public:
  TableEventHandlers(ServerStore& store, LinkDirectory& links, Scheduler& scheduler, RandomSource& random,
                     const PayloadCipher* cipher, ServerLog log, DirectorySettings tables = {});
  ~TableEventHandlers() override;
  TableEventHandlers(const TableEventHandlers&) = delete;
  TableEventHandlers& operator=(const TableEventHandlers&) = delete;

  // The events this share answers, for SocketRouter::AddRoutes.
  std::vector<SocketRoute> Routes();
  // The transport's sender, once it exists.
  void SetSender(LinkSender* sender) { sender_ = sender; }
  TableDirectory& Tables() { return tables_; }

  // A link went (still bound): a seated player without any other link is stood up after kAbsenceLimit.
  void LinkGone(LinkId link);

  std::optional<UnfinishedGame> Find(int userId) override;

  // How long a seated player may be without any link before being stood up.
  static constexpr Millis kAbsenceLimit{60000};

 private:
  // Answers the request with the handler's reply; a request of the player is a sign that they are back.
  void Answer(const SocketRequest& request, ApiReply (TableEventHandlers::*handler)(int, const Json&));
  ApiReply RequestRoom(int userId, const Json& request);
  ApiReply JoinRoom(int userId, const Json& request);
  ApiReply LeaveRoom(int userId, const Json& request);
  ApiReply PlayerAction(int userId, const Json& request);
  ApiReply SendMessage(int userId, const Json& request);
  void StandUpIfStillAway(int userId);

  // Writes the event for the user and pushes it to each of the user's links.
  void Tell(int userId, const TableEvent& event) override;
  bool Stake(int userId, const std::string& roomId, Chips amount) override;
  bool PayOut(const std::string& roomId, const std::vector<Winnings>& winnings) override;
  void RoundFinished(const TableSettings& table, const RoundRecord& record) override;
  void Happened(const TableNews& news) override;

  ServerStore& store_;
  LinkDirectory& links_;
  Scheduler& scheduler_;
  const PayloadCipher* cipher_;
  ServerLog log_;
  LinkSender* sender_ = nullptr;
  TableDirectory tables_;
  std::map<int, TaskId> absences_;
  bool ledgerFailing_ = false;  // a movement failed: no new room until the ledger takes a write again
};

}  // namespace tarvolo::server
