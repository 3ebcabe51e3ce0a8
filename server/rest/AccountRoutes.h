#pragma once
// Sign-in by one-time code or as a guest, sign-up, sign-out, and the player's own profile.

#include <chrono>
#include <functional>
#include <vector>

#include "server/config/ServerConfig.h"
#include "server/rest/CodeAttemptLimiter.h"
#include "server/rest/CodeOutbox.h"
#include "server/rest/RequestFields.h"
#include "server/rest/Route.h"
#include "server/store/ServerStore.h"

namespace tarvolo::server {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

class AccountRoutes {
 public:
  AccountRoutes(const ServerConfig& config, ServerStore& store, CodeOutbox& outbox, WallClock now);
  std::vector<Route> Routes();
  // Called with the user id when a session ends by sign-out, so live socket links can be let go.
  void OnSessionEnded(std::function<void(int userId)> listener) { sessionEnded_ = std::move(listener); }

 private:
  ApiReply PreLogin(const RouteCall& call);
  ApiReply PreRegister(const RouteCall& call);
  ApiReply Login(const RouteCall& call);
  ApiReply Register(const RouteCall& call);
  ApiReply Logout(const RouteCall& call);
  ApiReply Profile(const RouteCall& call);
  ApiReply UpdateProfile(const RouteCall& call);

  // The login key of a request by its "LoginType": "GuestId", "Mobile" or "Email", checked for form.
  std::optional<LoginKey> ReadLoginKey(RequestFields& fields, bool guestAllowed);
  // Sends a fresh code; the reply that refuses it when a limit on codes stands in the way.
  std::optional<ApiReply> SendCode(const LoginKey& key, std::string_view source);
  // Nothing when the code is right; otherwise the reply that says why not.
  std::optional<ApiReply> CheckCode(const LoginKey& key, RequestFields& fields, std::string_view source);
  // Credits the owner of the referral code with the ladder step its newest friend reached.
  void PayReferralBonus(const std::string& referralCode);
  ApiReply SignedIn(const Account& account, std::string_view deviceId, std::string message);

  const ServerConfig& config_;
  ServerStore& store_;
  CodeOutbox& outbox_;
  WallClock now_;
  CodeAttemptLimiter limiter_;
  std::function<void(int)> sessionEnded_;
};

}  // namespace tarvolo::server
