#pragma once
// Access tokens of signed-in devices. Only a token's SHA-256 digest is kept, so a copy of the database
// gives no one a session. A token left unused for the idle limit stops being live; each use renews it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolo::server {

class TokenStore {
 public:
  virtual ~TokenStore() = default;
  // A fresh random token for the account, in clear text; the caller hands it to the client once.
  // Earlier tokens of the same account are revoked: one signed-in device per account. Nothing when the
  // token could not be stored.
  virtual std::optional<std::string> Issue(int userId, std::string_view deviceId) = 0;
  // The account a live token belongs to; the use renews the token. A token idle past the limit is dropped
  // (and told of like a revocation) and gives nothing.
  virtual std::optional<int> UserFor(std::string_view token) = 0;
  // Ends the token's session; true when it was live.
  virtual bool Revoke(std::string_view token) = 0;

  // Hears of every account whose earlier tokens stopped being live, by a sign-out, a new sign-in or an idle
  // token found expired; after a new sign-in it is told before the new token leaves the store. One listener; an empty one stops the telling.
  void OnRevoked(std::function<void(int userId)> listener) { revoked_ = std::move(listener); }

 protected:
  void TellRevoked(int userId) const {
    if (revoked_) revoked_(userId);
  }

 private:
  std::function<void(int userId)> revoked_;
};

}  // namespace tarvolo::server
