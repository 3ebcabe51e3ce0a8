#pragma once
// One REST path: whether it needs a signed-in player, and the handler that turns the request into the
// reply envelope's status, message and content.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/reply/ApiReply.h"
#include "server/store/AccountStore.h"

namespace tarvolo::server {

struct RouteCall {
  const nlohmann::ordered_json& payload;
  std::optional<Account> user;  // set on signed-in routes
  std::string token;            // the caller's access token on signed-in routes
  std::string_view source;      // the caller's network address
};

struct Route {
  std::string path;
  bool signedIn = false;
  std::function<ApiReply(const RouteCall&)> handler;
};

}  // namespace tarvolo::server
