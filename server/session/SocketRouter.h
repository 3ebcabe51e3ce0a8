#pragma once
// The one SocketApplication the transport serves. It binds links on CONNECT, checks that every request
// comes from a bound link and that its "UserId" is the link's account (401 otherwise), answers the session
// events itself and hands every other event to the share that claims it (e.g. the tables).

#include <map>
#include <string>
#include <vector>

#include "server/session/LinkDirectory.h"
#include "server/session/SessionHandlers.h"

namespace tarvolo::server {

class SocketRouter final : public SocketApplication {
 public:
  SocketRouter(SessionHandlers& session, LinkDirectory& links, const PayloadCipher* cipher, ServerLog log);
  // The share answers the named events, after the account check, with the arguments as they came. It hears
  // of every disconnect, while the link is still bound. The share must outlive the router.
  void AddShare(SocketApplication& share, const std::vector<std::string>& events);

  std::optional<std::string> OnConnect(LinkId link, const Json& auth) override;
  void OnEvent(LinkId link, const std::string& name, const Json& args, AckReply ack) override;
  void OnDisconnect(LinkId link) override;

 private:
  void Refuse(LinkId link, const std::string& name, const AckReply& ack, int statusCode, std::string_view message);

  SessionHandlers& session_;
  LinkDirectory& links_;
  const PayloadCipher* cipher_;
  ServerLog log_;
  std::map<std::string, SocketApplication*, std::less<>> shareByEvent_;
  std::vector<SocketApplication*> shares_;
};

}  // namespace tarvolo::server
