#pragma once
// The open connections of one transport: WebSocket links by their LinkId (so handlers can reach them)
// and plain HTTP connections (so a stop can close them). Used on the event-loop thread only.

#include "server/transport/SocketApplication.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

namespace tarvolo::server {

class HttpSession;
class WebSocketLink;

class ConnectionRegistry {
 public:
  std::uint64_t NextId() { return ++lastId_; }

  void AddLink(LinkId id, std::weak_ptr<WebSocketLink> link) { links_[id] = std::move(link); }
  void RemoveLink(LinkId id) { links_.erase(id); }
  std::shared_ptr<WebSocketLink> FindLink(LinkId id) const;

  void AddHttp(std::uint64_t id, std::weak_ptr<HttpSession> session) { http_[id] = std::move(session); }
  void RemoveHttp(std::uint64_t id) { http_.erase(id); }

  // Asks every connection to close (links with a WebSocket close "going away").
  void ShutdownAll();
  bool Empty() const { return links_.empty() && http_.empty(); }

 private:
  std::uint64_t lastId_ = 0;
  std::unordered_map<LinkId, std::weak_ptr<WebSocketLink>> links_;  // looked up for every push
  std::map<std::uint64_t, std::weak_ptr<HttpSession>> http_;
};

}  // namespace tarvolo::server
