#pragma once
// Readiness of the WebSocket links' sockets from one edge-triggered epoll set of the transport's own,
// which the event loop waits on as a whole. A socket is registered once for input, room for output and
// hang-ups; reading or writing it never re-arms anything, and one wait serves every link that became
// ready. Where the kernel gives an io_uring, the links' writes go through it: the writes of one round go
// to the kernel together, after the round. Used on the event-loop thread only.

#include "server/transport/SendRing.h"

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
  // The poller, or why the system would not give an epoll set. `batchedWrites` asks for the io_uring,
  // which the poller goes without where the kernel gives none.
  static std::variant<std::unique_ptr<LinkPoller>, std::string> Create(boost::asio::io_context& loop,
                                                                       bool batchedWrites);
  ~LinkPoller();
  LinkPoller(const LinkPoller&) = delete;
  LinkPoller& operator=(const LinkPoller&) = delete;

  // Watches the socket until it is closed; nothing, or why it cannot be watched. Input already waiting
  // is reported at once. The watcher is told directly, so it must stay alive until the socket is closed
  // and the loop's current handler has returned (a batch of events may still name it).
  std::optional<std::string> Watch(int socket, PollWatcher& watcher);

  // True when writes go through the io_uring: then a writer queues its write with QueueWrite and hears of
  // it in OnSent; otherwise it writes the socket itself.
  bool BatchesWrites() const { return sends_ != nullptr; }
  // Queues a write (BatchesWrites only); it goes to the kernel at the end of this round of the loop. The
  // bytes and the writer must stay as they are until the writer hears of the write.
  void QueueWrite(int socket, std::string_view bytes, SendWaiter& writer);
  // Writes queued or with the kernel that their writers have not heard of yet (they keep closed links).
  bool WritesOutstanding() const { return sends_ != nullptr && sends_->Outstanding() > 0; }

 private:
  LinkPoller(boost::asio::io_context& loop, int epollSet, std::unique_ptr<SendRing> sends);
  void WaitForEvents();
  void TakeEvents();
  // The ring has completions: tells their writers.
  void OnReady(std::uint32_t events) override;
  // Hands the queued writes to the kernel and tells the writers of what completed, until nothing is queued.
  void FlushWrites();

  boost::asio::posix::stream_descriptor epollSet_;
  std::array<epoll_event, 256> events_{};
  std::unique_ptr<SendRing> sends_;
  bool inRound_ = false;        // taking events or flushing writes: queued writes go at its end
  bool flushPosted_ = false;    // a write queued outside a round has its flush posted
};

}  // namespace tarvolo::server
