#pragma once
// The session share of the socket channel: binding a link to its account on CONNECT, the session login
// LOGIN, the profile refresh GET_PROFILE, and ON_UNAUTHORISED_LOGIN to a link whose account signed in
// elsewhere.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/crypto/PayloadCipher.h"
#include "server/config/ServerConfig.h"
#include "server/session/LinkDirectory.h"
#include "server/session/UnfinishedGames.h"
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
  // LOGIN and GET_PROFILE, for a request already checked to speak for the link's live account.
  void Login(LinkId link, int userId, const AckReply& ack);
  void GetProfile(LinkId link, int userId, const AckReply& ack);

 private:
  nlohmann::ordered_json SessionRecord(const Account& account);
  void SignOutOtherLinks(LinkId link, int userId);
  void Answer(const AckReply& ack, int statusCode, std::string_view message,
              const nlohmann::ordered_json& content = nlohmann::ordered_json::object()) const;

  const ServerConfig& config_;
  ServerStore& store_;
  LinkDirectory& links_;
  UnfinishedGames* games_;
  const PayloadCipher* cipher_;
  ServerLog log_;
  LinkSender* sender_ = nullptr;
};

}  // namespace tarvolo::server
