/*
 * Batches socket writes through an io_uring and reports each result to the writer behind it. Queue
 * prepares a write, Submit passes the prepared ones to the kernel, and Reap collects completions
 * and calls OnSent.
 */
#include "server/transport/SendRing.h"

#include <liburing.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace tarvolo::server {

std::unique_ptr<SendRing> SendRing::Create(unsigned entries) {
  auto ring = std::make_unique<io_uring>();
  if (io_uring_queue_init(entries, ring.get(), 0) != 0) return nullptr;
  return std::unique_ptr<SendRing>(new SendRing(std::move(ring)));
}

SendRing::SendRing(std::unique_ptr<io_uring> ring) : ring_(std::move(ring)) {}

SendRing::~SendRing() { io_uring_queue_exit(ring_.get()); }

int SendRing::Descriptor() const { return ring_->ring_fd; }

void SendRing::Queue(int socket, std::string_view bytes, SendWaiter& waiter) {
  io_uring_sqe* entry = io_uring_get_sqe(ring_.get());
  if (entry == nullptr) {
    Submit();
    entry = io_uring_get_sqe(ring_.get());
  }
  io_uring_prep_send(entry, socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  // The entry carries the waiter's bare address, so the waiter must outlive the write's
  // completion.
  io_uring_sqe_set_data(entry, &waiter);
  ++queued_;
  ++outstanding_;
}

bool SendRing::Submit() {
  if (queued_ == 0) return true;
  int submitted = 0;
  do {
    submitted = io_uring_submit(ring_.get());
  } while (submitted == -EINTR);
  if (submitted < 0) return false;
  // A partial hand-over lowers just this count: of 10 writes with 7 taken, 3 remain queued while
  // all 10 are still outstanding.
  queued_ -= std::min(queued_, static_cast<unsigned>(submitted));
  return true;
}

void SendRing::Reap() {
  io_uring_cqe* completion = nullptr;
  while (io_uring_peek_cqe(ring_.get(), &completion) == 0) {
    auto* waiter = static_cast<SendWaiter*>(io_uring_cqe_get_data(completion));
    const int result = completion->res;
    io_uring_cqe_seen(ring_.get(), completion);
    // Lowered before the callback, so a writer that asks Outstanding from OnSent no longer finds
    // this write counted.
    --outstanding_;
    waiter->OnSent(result);
  }
}

}  // namespace tarvolo::server
