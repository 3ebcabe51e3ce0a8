/*
 * Bridges an epoll set and an optional io_uring into the asio loop. A wait on the epoll descriptor
 * leads to TakeEvents, which calls the watchers, flushes the ring and then waits again. Operations
 * that links queue during such a round are left to its flush, while those queued outside one get a
 * posted flush; inRound_ tells the two cases apart.
 */
#include "server/transport/LinkPoller.h"

#include <boost/asio/post.hpp>

#include <cerrno>
#include <cstring>

namespace tarvolo::server {

namespace asio = boost::asio;

namespace {
// Operations queued at once before the ring is handed to the kernel; completions have room for many more.
constexpr unsigned kRingEntries = 1024;
}  // namespace

std::variant<std::unique_ptr<LinkPoller>, std::string> LinkPoller::Create(asio::io_context& loop,
                                                                          bool useIoRing) {
  const int epollSet = ::epoll_create1(EPOLL_CLOEXEC);
  if (epollSet < 0) return std::string("cannot create an epoll set: ") + std::strerror(errno);
  std::unique_ptr<LinkPoller> poller(
      new LinkPoller(loop, epollSet, useIoRing ? IoRing::Create(kRingEntries) : nullptr));
  if (poller->ring_) {
    // The poller watches the ring's own descriptor with itself as the watcher, so completions
    // arrive through the same event batches as the sockets and end up in OnReady.
    if (auto problem = poller->Watch(poller->ring_->Descriptor(), *poller)) return *problem;
  }
  poller->WaitForEvents();
  return poller;
}

LinkPoller::LinkPoller(asio::io_context& loop, int epollSet, std::unique_ptr<IoRing> ring)
    : epollSet_(loop, epollSet), ring_(std::move(ring)) {}

LinkPoller::~LinkPoller() = default;

std::optional<std::string> LinkPoller::Watch(int socket, PollWatcher& watcher) {
  epoll_event event{};
  // EPOLLET reports a change once, so a watcher that reads its socket itself has to go on until it
  // would block; bytes left behind may bring no further event.
  event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
  event.data.ptr = &watcher;
  if (::epoll_ctl(epollSet_.native_handle(), EPOLL_CTL_ADD, socket, &event) != 0) {
    return std::string("cannot watch the socket: ") + std::strerror(errno);
  }
  return std::nullopt;
}

void LinkPoller::WaitForEvents() {
  epollSet_.async_wait(asio::posix::stream_descriptor::wait_read, [this](boost::system::error_code error) {
    if (!error) TakeEvents();
  });
}

void LinkPoller::TakeEvents() {
  // The zero timeout keeps the loop from blocking here. A failed call gives -1, which skips the
  // watchers and goes back to waiting.
  const int count = ::epoll_wait(epollSet_.native_handle(), events_.data(), static_cast<int>(events_.size()), 0);
  inRound_ = true;
  for (int i = 0; i < count; ++i) static_cast<PollWatcher*>(events_[i].data.ptr)->OnReady(events_[i].events);
  inRound_ = false;
  if (ring_) FlushRing();
  // With 300 sockets ready, the first call takes 256 and the posted one the other 44.
  if (count == static_cast<int>(events_.size())) {
    // More may be ready: take them after the handlers queued meanwhile have had their turn.
    asio::post(epollSet_.get_executor(), [this] { TakeEvents(); });
  } else {
    WaitForEvents();
  }
}

void LinkPoller::QueueSend(int socket, std::string_view bytes, RingClient& link) {
  ring_->QueueSend(socket, bytes, link);
  FlushAfterThisRound();
}

void LinkPoller::QueueReceive(int socket, char* into, std::size_t size, RingClient& link) {
  ring_->QueueReceive(socket, into, size, link);
  FlushAfterThisRound();
}

void LinkPoller::FlushAfterThisRound() {
  // One posted flush covers all that is queued before it runs, so three writes queued outside a
  // round post a single handler.
  if (inRound_ || flushPosted_) return;
  flushPosted_ = true;
  asio::post(epollSet_.get_executor(), [this] {
    flushPosted_ = false;
    FlushRing();
  });
}

void LinkPoller::OnReady(std::uint32_t) { FlushRing(); }

void LinkPoller::FlushRing() {
  // OnReady can bring us here from within TakeEvents, so the earlier value is restored: the events
  // left in that batch still count as part of the round.
  const bool nested = inRound_;
  inRound_ = true;
  // Reaping calls links, which may queue their next operation at once, hence the repeated check.
  while (ring_->HasQueued()) {
    // A refusal is mostly completions to reap first; the operations stay queued for the next round otherwise.
    if (!ring_->Submit()) {
      ring_->Reap();
      if (!ring_->Submit()) break;
    }
    ring_->Reap();
  }
  ring_->Reap();
  inRound_ = nested;
}

}  // namespace tarvolo::server
