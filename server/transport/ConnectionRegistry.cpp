/*
 * Finds live links by id and closes all connections at once. The maps hold weak pointers, so both
 * functions lock a pointer before use and pass over connections that are already gone.
 */
#include "server/transport/ConnectionRegistry.h"

#include "server/transport/HttpSession.h"
#include "server/transport/WebSocketLink.h"

#include <vector>

namespace tarvolo::server {

std::shared_ptr<WebSocketLink> ConnectionRegistry::FindLink(LinkId id) const {
  const auto it = links_.find(id);
  return it == links_.end() ? nullptr : it->second.lock();
}

void ConnectionRegistry::ShutdownAll() {
  // Copies first: shutting a connection down may remove it from the maps.
  std::vector<std::shared_ptr<WebSocketLink>> links;
  for (const auto& [id, weak] : links_) {
    if (auto link = weak.lock()) links.push_back(std::move(link));
  }
  std::vector<std::shared_ptr<HttpSession>> sessions;
  for (const auto& [id, weak] : http_) {
    if (auto session = weak.lock()) sessions.push_back(std::move(session));
  }
  // The shared pointers collected above keep each connection alive through its own Shutdown call.
  for (const auto& link : links) link->Shutdown();
  for (const auto& session : sessions) session->Shutdown();
}

}  // namespace tarvolo::server
