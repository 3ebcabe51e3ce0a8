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
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace tarvolo::server {

// What the poller tells of a watched socket.
class PollWatcher {
 public:
  // The socket has input, room for output or trouble (epoll event bits).
  virtual void OnReady(std::uint32_t events) = 0;

 protected:
  ~PollWatcher() = default;
};

class LinkPoller {
 public:
  // The poller, or why the system would not give an epoll set.
  static std::variant<std::unique_ptr<LinkPoller>, std::string> Create(boost::asio::io_context& loop);
  ~LinkPoller();
  LinkPoller(const LinkPoller&) = delete;
  LinkPoller& operator=(const LinkPoller&) = delete;

  // Watches the socket until it is closed; nothing, or why it cannot be watched. Input already waiting
  // is reported at once. The watcher is told directly, so it must stay alive until the socket is closed
  // and the loop's current handler has returned (a batch of events may still name it).
  std::optional<std::string> Watch(int socket, PollWatcher& watcher);

 private:
  LinkPoller(boost::asio::io_context& loop, int epollSet);
  void WaitForEvents();
  void TakeEvents();

  boost::asio::posix::stream_descriptor epollSet_;
  std::array<epoll_event, 256> events_{};
};

}  // namespace tarvolo::server
