#pragma once
// The session share of the socket channel: binding a link to its account on CONNECT, the session login
// LOGIN, the profile refresh GET_PROFILE, and ON_UNAUTHORISED_LOGIN to a link whose account signed in
// elsewhere.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/crypto/PayloadCipher.h"
#include "server/config/ServerConfig.h"
#include "server/socket/LinkDirectory.h"
#include "server/socket/SocketRequest.h"
#include "server/socket/UnfinishedGames.h"
#include "server/store/ServerStore.h"
#include "server/transport/SocketApplication.h"

namespace tarvolo::server {

class SessionHandlers {
 public:
  SessionHandlers(const ServerConfig& config, ServerStore& store, LinkDirectory& links, UnfinishedGames& games,
                  const PayloadCipher* cipher, ServerLog log);
  ~SessionHandlers();
  SessionHandlers(const SessionHandlers&) = delete;
  SessionHandlers& operator=(const SessionHandlers&) = delete;
  // The transport's sender, once it exists.
  void SetSender(LinkSender* sender) { sender_ = sender; }
  // The table side's knowledge of games in progress; it must outlive the handlers.
  void SetUnfinishedGames(UnfinishedGames& games) { games_ = &games; }

  // Binds the link when the auth object carries a live "token"; a link without one stays unbound and
  // its requests are answered with 401. Never refuses the CONNECT itself.
  void Connect(LinkId link, const nlohmann::ordered_json& auth);
  // LOGIN and GET_PROFILE, for the router.
  std::vector<SocketRoute> Routes();
  // Lets go of what is kept for the account's replies (its last link went away).
  void ForgetUser(int userId) { profileReplies_.erase(userId); }

 private:
  // The success reply around the user record. It is kept per account, written as frame text, with what it
  // was built from, and rebuilt only when the account, its balances or its game changed: the envelope's
  // encryption is deterministic, so the same record gives the same reply.
  const WrittenArguments& ProfileArguments(const Account& account);
  nlohmann::ordered_json SessionRecord(const Account& account, const Balances& balances,
                                       const std::optional<UnfinishedGame>& game) const;
  void Login(const SocketRequest& request);
  void GetProfile(const SocketRequest& request);
  void SignOutOtherLinks(LinkId link, int userId);

  const ServerConfig& config_;
  ServerStore& store_;
  LinkDirectory& links_;
  UnfinishedGames* games_;
  const PayloadCipher* cipher_;
  ServerLog log_;
  LinkSender* sender_ = nullptr;

  struct ProfileReply {
    Account account;
    Balances balances;
    std::optional<UnfinishedGame> game;
    std::optional<WrittenArguments> arguments;
  };
  std::unordered_map<int, ProfileReply> profileReplies_;
};

}  // namespace tarvolo::server
