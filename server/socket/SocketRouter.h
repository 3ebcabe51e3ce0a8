#pragma once
// The one SocketApplication the transport serves. It binds links on CONNECT and, for every event, finds its
// handler in the route table (404 for none), checks that the link is bound to a live account (401 otherwise),
// reads the request out of its envelope (400 when it cannot), checks that its "UserId" is the link's
// account (401) and hands the handler the checked request. Nothing behind it unwraps or checks again.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/socket/LinkDirectory.h"
#include "server/socket/SessionHandlers.h"
#include "server/socket/SocketRequest.h"

namespace tarvolo::server {

class SocketRouter final : public SocketApplication {
 public:
  // The session's own events (LOGIN, GET_PROFILE) are routed from the start.
  SocketRouter(SessionHandlers& session, LinkDirectory& links, const PayloadCipher* cipher, ServerLog log);
  // Routes the events to their handlers; the owner of the handlers must outlive the router.
  void AddRoutes(std::vector<SocketRoute> routes);
  // Called for every link that goes, while it is still bound.
  void OnLinkGone(std::function<void(LinkId link)> listener);

  std::optional<std::string> OnConnect(LinkId link, const Json& auth) override;
  void OnEvent(LinkId link, const std::string& name, const Json& args, AckReply ack) override;
  void OnDisconnect(LinkId link) override;

 private:
  SessionHandlers& session_;
  LinkDirectory& links_;
  const PayloadCipher* cipher_;
  ServerLog log_;
  std::unordered_map<std::string, std::function<void(const SocketRequest&)>> routes_;
  std::vector<std::function<void(LinkId)>> linkGone_;
};

}  // namespace tarvolo::server
