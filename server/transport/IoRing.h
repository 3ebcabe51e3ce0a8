#pragma once
// Socket reads and writes handed to the kernel in batches through an io_uring: the links' operations of one
// round of the event loop go in with one system call instead of one each. A write that finds no room, or a
// read that finds no data, waits inside the kernel and completes later; every completion is told to the
// link that queued it. Used on the event-loop thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

struct io_uring;
struct io_uring_sqe;

namespace tarvolo::server {

// What a link hears of its operations: the bytes the socket took or gave (0 on a read: the peer's end), or
// a negated errno.
class RingClient {
 public:
  virtual void OnSent(int result) = 0;
  virtual void OnReceived(int result) = 0;

 protected:
  ~RingClient() = default;
};

class IoRing {
 public:
  // The ring, or nothing when the kernel gives none (io_uring not built in, or refused to this process).
  static std::unique_ptr<IoRing> Create(unsigned entries);
  ~IoRing();
  IoRing(const IoRing&) = delete;
  IoRing& operator=(const IoRing&) = delete;

  // Readable when completions wait to be reaped.
  int Descriptor() const;

  // Queue a write of `bytes`, or a read into `into`; the memory stays put until the completion is told. A
  // full queue is handed to the kernel first.
  void QueueSend(int socket, std::string_view bytes, RingClient& client);
  void QueueReceive(int socket, char* into, std::size_t size, RingClient& client);
  bool HasQueued() const { return queued_ > 0; }
  // Operations queued or with the kernel whose completion has not been told yet.
  unsigned Outstanding() const { return outstanding_; }
  // Hands every queued operation to the kernel; false when it took none now (its completions must be
  // reaped first, or it refused), and they stay queued.
  bool Submit();
  // Tells the links of every completion there is now, without waiting for more.
  void Reap();

 private:
  explicit IoRing(std::unique_ptr<io_uring> ring);
  io_uring_sqe* NextEntry();

  std::unique_ptr<io_uring> ring_;
  unsigned queued_ = 0;
  unsigned outstanding_ = 0;
};

}  // namespace tarvolo::server
