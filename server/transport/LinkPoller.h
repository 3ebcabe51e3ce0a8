#pragma once
// Readiness of the WebSocket links' sockets from one edge-triggered epoll set of the transport's own,
// which the event loop waits on as a whole. A socket is registered once for input, room for output and
// hang-ups; reading or writing it never re-arms anything, and one wait serves every link that became
// ready. Where the kernel gives an io_uring, the links' reads and writes go through it: those of one round
// go to the kernel together, after the round. Used on the event-loop thread only.

#include "server/transport/IoRing.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <sys/epoll.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

class LinkPoller final : private PollWatcher {
 public:
  // The poller, or why the system would not give an epoll set. `useIoRing` asks for the io_uring,
  // which the poller goes without where the kernel gives none.
  static std::variant<std::unique_ptr<LinkPoller>, std::string> Create(boost::asio::io_context& loop,
                                                                       bool useIoRing);
  ~LinkPoller();
  LinkPoller(const LinkPoller&) = delete;
  LinkPoller& operator=(const LinkPoller&) = delete;

  // Watches the socket until it is closed; nothing, or why it cannot be watched. Input already waiting
  // is reported at once. The watcher is told directly, so it must stay alive until the socket is closed
  // and the loop's current handler has returned (a batch of events may still name it).
  std::optional<std::string> Watch(int socket, PollWatcher& watcher);

  // True when reads and writes go through the io_uring: then a link queues them here and hears of them
  // as a RingClient; otherwise it reads and writes its socket itself.
  bool UsesRing() const { return ring_ != nullptr; }
  // Queue a write or a read (UsesRing only); it goes to the kernel at the end of this round of the loop.
  // The memory and the link must stay as they are until the link hears of it.
  void QueueSend(int socket, std::string_view bytes, RingClient& link);
  void QueueReceive(int socket, char* into, std::size_t size, RingClient& link);
  // Operations queued or with the kernel that their links have not heard of yet (they keep closed links).
  bool RingOperationsOutstanding() const { return ring_ != nullptr && ring_->Outstanding() > 0; }

 private:
  LinkPoller(boost::asio::io_context& loop, int epollSet, std::unique_ptr<IoRing> ring);
  void WaitForEvents();
  void TakeEvents();
  // The ring has completions: tells their links.
  void OnReady(std::uint32_t events) override;
  // After a queued operation: the ring is flushed at the end of this round, or soon when there is none.
  void FlushAfterThisRound();
  // Hands the queued operations to the kernel and tells the links of what completed, until nothing is
  // queued.
  void FlushRing();

  boost::asio::posix::stream_descriptor epollSet_;
  std::array<epoll_event, 256> events_{};
  std::unique_ptr<IoRing> ring_;
  bool inRound_ = false;      // taking events or flushing the ring: what is queued goes at its end
  bool flushPosted_ = false;  // an operation queued outside a round has its flush posted
};

}  // namespace tarvolo::server
