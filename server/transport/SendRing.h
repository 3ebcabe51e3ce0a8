#pragma once
// Socket writes handed to the kernel in batches through an io_uring: the links' writes of one round of the
// event loop go in with one system call instead of one each. A write that finds no room waits inside the
// kernel and completes later; every write's completion is told to its writer. Used on the event-loop
// thread only.

#include <cstdint>
#include <memory>
#include <string_view>

struct io_uring;

namespace tarvolo::server {

// What a writer hears of its write: the bytes the socket took, or a negated errno.
class SendWaiter {
 public:
  virtual void OnSent(int result) = 0;

 protected:
  ~SendWaiter() = default;
};

class SendRing {
 public:
  // The ring, or nothing when the kernel gives none (io_uring not built in, or refused to this process).
  static std::unique_ptr<SendRing> Create(unsigned entries);
  ~SendRing();
  SendRing(const SendRing&) = delete;
  SendRing& operator=(const SendRing&) = delete;

  // Readable when completions wait to be reaped.
  int Descriptor() const;

  // Queues a write of `bytes`, which stay put until its completion is told; a full queue is handed to the
  // kernel first.
  void Queue(int socket, std::string_view bytes, SendWaiter& waiter);
  bool HasQueued() const { return queued_ > 0; }
  // Writes queued or with the kernel whose completion has not been told yet.
  unsigned Outstanding() const { return outstanding_; }
  // Hands every queued write to the kernel; false when it took none now (its completions must be reaped
  // first, or it refused), and the writes stay queued.
  bool Submit();
  // Tells the writers of every completion there is now, without waiting for more.
  void Reap();

 private:
  explicit SendRing(std::unique_ptr<io_uring> ring);

  std::unique_ptr<io_uring> ring_;
  unsigned queued_ = 0;
  unsigned outstanding_ = 0;
};

}  // namespace tarvolo::server
