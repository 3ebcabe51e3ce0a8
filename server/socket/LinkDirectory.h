#pragma once
// Which account each socket link speaks for. A link is bound when its CONNECT carries a live access token;
// every request on it is then checked against that account. When the account's token stops being live the
// link is marked revoked: it stays listed (to be told it was signed out) but speaks for no one any more.
// Used on the transport's event-loop thread only.

#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "server/transport/SocketApplication.h"

namespace tarvolo::server {

class LinkDirectory {
 public:
  void Bind(LinkId link, int userId);
  void Unbind(LinkId link);
  // Lets go of every link of the account (after it signed out).
  void UnbindUser(int userId);
  // Marks every link of the account revoked (its token is no longer live).
  void RevokeUser(int userId);

  std::optional<int> UserOf(LinkId link) const;
  // The account the link may still act for: bound, and its token not revoked since.
  std::optional<int> LiveUserOf(LinkId link) const;
  // The account's links, oldest first.
  std::vector<LinkId> LinksOf(int userId) const;

 private:
  struct Binding {
    int userId = 0;
    bool revoked = false;
  };
  std::unordered_map<LinkId, Binding> bindings_;  // looked up on every request
  std::map<int, std::set<LinkId>> linksByUser_;
};

}  // namespace tarvolo::server
