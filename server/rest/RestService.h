#pragma once
// The server's REST API: POST only, the form field "Data" holding the request envelope, the "APIKEY" header
// checked, replies as {"Data": …} unwrapping to "StatusCode", "Message" and "Content". Signed-in paths
// need a live "AccessToken"; anything else gets 401.

#include <map>
#include <memory>

#include "common/crypto/PayloadCipher.h"
#include "server/config/ServerConfig.h"
#include "server/rest/AccountRoutes.h"
#include "server/rest/CodeOutbox.h"
#include "server/rest/InfoRoutes.h"
#include "server/rest/Route.h"
#include "server/store/ServerStore.h"
#include "server/transport/HttpExchange.h"

namespace tarvolo::server {

class RestService {
 public:
  RestService(const ServerConfig& config, ServerStore& store, CodeOutbox& outbox, WallClock now, ServerLog log);
  HttpResponse Handle(const HttpRequest& request);
  // Called with the user id when a player signs out.
  void OnSessionEnded(std::function<void(int userId)> listener);

 private:
  HttpResponse Reply(int httpStatus, const ApiReply& reply) const;
  HttpResponse Answer(const HttpRequest& request, std::string_view path, int httpStatus, const ApiReply& reply) const;
  ApiReply Call(const Route& route, const nlohmann::ordered_json& payload, std::string_view source);

  const ServerConfig& config_;
  ServerStore& store_;
  ServerLog log_;
  std::unique_ptr<PayloadCipher> cipher_;  // null for a plain server
  AccountRoutes accounts_;
  InfoRoutes info_;
  std::map<std::string, Route, std::less<>> routes_;
};

}  // namespace tarvolo::server
