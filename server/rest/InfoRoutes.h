#pragma once
// The paths that carry no account data of their own: app settings, the location ban check, the network
// check and the contact form.

#include <vector>

#include "server/config/ServerConfig.h"
#include "server/rest/AccountRoutes.h"
#include "server/rest/Route.h"
#include "server/store/ServerStore.h"

namespace tarvolo::server {

class InfoRoutes {
 public:
  InfoRoutes(const ServerConfig& config, ServerStore& store, WallClock now);
  std::vector<Route> Routes();

 private:
  ApiReply Settings(const RouteCall& call);
  ApiReply CheckBan(const RouteCall& call);
  ApiReply CheckNetwork(const RouteCall& call);
  ApiReply ContactUs(const RouteCall& call);

  const ServerConfig& config_;
  ServerStore& store_;
  WallClock now_;
};

}  // namespace tarvolo::server
