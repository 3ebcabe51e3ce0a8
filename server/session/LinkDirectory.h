#pragma once
// Which account each socket link speaks for. A link is bound when its CONNECT carries a live access token;
// every request on it is then checked against that account. Used on the transport's event-loop thread only.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/transport/SocketApplication.h"

namespace tarvolo::server {

class LinkDirectory {
 public:
  void Bind(LinkId link, int userId, std::string token);
  void Unbind(LinkId link);
  // Lets go of every link of the account (after it signed out).
  void UnbindUser(int userId);

  std::optional<int> UserOf(LinkId link) const;
  // The access token the link was bound with; empty when unbound.
  std::string TokenOf(LinkId link) const;
  // The account's links, oldest first.
  std::vector<LinkId> LinksOf(int userId) const;

 private:
  struct Binding {
    int userId = 0;
    std::string token;
  };
  std::map<LinkId, Binding> bindings_;
  std::map<int, std::set<LinkId>> linksByUser_;
};

}  // namespace tarvolo::server
