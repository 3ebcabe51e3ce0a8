#pragma once
// Readiness of the WebSocket links' sockets from one edge-triggered epoll set of the transport's own,
// which the event loop waits on as a whole. A socket is registered once for input, room for output and
// hang-ups; reading or writing it never re-arms anything, and one wait serves every link that became
// ready. Used on the event-loop thread only.

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <sys/epoll.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace tarvolo::server {

class LinkPoller {
 public:
  // Called with the key a socket was registered under and its epoll event bits.
  using Dispatch = std::function<void(std::uint64_t key, std::uint32_t events)>;

  // The poller, or why the system would not give an epoll set.
  static std::variant<std::unique_ptr<LinkPoller>, std::string> Create(boost::asio::io_context& loop,
                                                                      Dispatch dispatch);
  ~LinkPoller();
  LinkPoller(const LinkPoller&) = delete;
  LinkPoller& operator=(const LinkPoller&) = delete;

  // Watches the socket until it is closed; nothing, or why it cannot be watched. Input already waiting
  // is reported at once.
  std::optional<std::string> Watch(int socket, std::uint64_t key);

 private:
  LinkPoller(boost::asio::io_context& loop, int epollSet, Dispatch dispatch);
  void WaitForEvents();
  void TakeEvents();

  boost::asio::posix::stream_descriptor epollSet_;
  Dispatch dispatch_;
  std::array<epoll_event, 256> events_{};
};

}  // namespace tarvolo::server
