/*
 * Turns socket reads and writes into io_uring entries and carries each result back to the client
 * whose address the entry holds. The queueing methods just fill an entry; Submit passes entries to
 * the kernel, and Reap takes completions and calls the clients. One count follows an operation
 * until the kernel takes it, the other until its completion is reaped.
 */
#include "server/transport/IoRing.h"

#include <liburing.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace tarvolo::server {

namespace {
// A completion names its link with the link's address; the lowest bit (free, as links are aligned) says
// it is a read's.
constexpr std::uintptr_t kReadTag = 1;
}  // namespace

std::unique_ptr<IoRing> IoRing::Create(unsigned entries) {
  auto ring = std::make_unique<io_uring>();
  if (io_uring_queue_init(entries, ring.get(), 0) != 0) return nullptr;
  return std::unique_ptr<IoRing>(new IoRing(std::move(ring)));
}

IoRing::IoRing(std::unique_ptr<io_uring> ring) : ring_(std::move(ring)) {}

IoRing::~IoRing() { io_uring_queue_exit(ring_.get()); }

int IoRing::Descriptor() const { return ring_->ring_fd; }

io_uring_sqe* IoRing::NextEntry() {
  io_uring_sqe* entry = io_uring_get_sqe(ring_.get());
  if (entry == nullptr) {
    Submit();
    entry = io_uring_get_sqe(ring_.get());
  }
  // Both counts rise before the caller has filled the entry, so nothing may submit between this
  // call and the filling.
  ++queued_;
  ++outstanding_;
  return entry;
}

void IoRing::QueueSend(int socket, std::string_view bytes, RingClient& client) {
  io_uring_sqe* entry = NextEntry();
  // MSG_NOSIGNAL makes a write to a closed connection complete with -EPIPE instead of raising
  // SIGPIPE, which would by default end the process.
  io_uring_prep_send(entry, socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  io_uring_sqe_set_data64(entry, reinterpret_cast<std::uintptr_t>(&client));
}

void IoRing::QueueReceive(int socket, char* into, std::size_t size, RingClient& client) {
  io_uring_sqe* entry = NextEntry();
  io_uring_prep_recv(entry, socket, into, size, 0);
  io_uring_sqe_set_data64(entry, reinterpret_cast<std::uintptr_t>(&client) | kReadTag);
}

bool IoRing::Submit() {
  if (queued_ == 0) return true;
  int submitted = 0;
  do {
    submitted = io_uring_submit(ring_.get());
  } while (submitted == -EINTR);
  if (submitted < 0) return false;
  // The kernel may take fewer than were queued: of 10 with 6 taken, 4 stay counted and HasQueued
  // remains true.
  queued_ -= std::min(queued_, static_cast<unsigned>(submitted));
  return true;
}

void IoRing::Reap() {
  io_uring_cqe* completion = nullptr;
  while (io_uring_peek_cqe(ring_.get(), &completion) == 0) {
    const auto tagged = static_cast<std::uintptr_t>(io_uring_cqe_get_data64(completion));
    auto* client = reinterpret_cast<RingClient*>(tagged & ~kReadTag);
    // Copied out first, because marking the completion seen lets the kernel reuse its slot.
    const int result = completion->res;
    io_uring_cqe_seen(ring_.get(), completion);
    --outstanding_;
    if ((tagged & kReadTag) != 0) {
      client->OnReceived(result);
    } else {
      client->OnSent(result);
    }
  }
}

}  // namespace tarvolo::server
