#pragma once
// The bytes waiting to be written to one link, bounded so that a client that stops reading cannot make the
// server buffer without end. Frames are appended whole; one write takes everything appended so far, and
// what is appended meanwhile waits for the next write. Bytes count until the socket has taken them. The
// buffers come from the loop's pool and go back to it once written, so an idle link holds none.

#include "server/transport/BufferPool.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvolo::server {

class SendQueue {
 public:
  SendQueue(std::size_t byteLimit, BufferPool& pool) : byteLimit_(byteLimit), pool_(pool) {}

  // Room for `bytes` more, within the limit.
  bool Fits(std::size_t bytes) const { return bytes <= byteLimit_ - Bytes(); }
  // Where frames are appended (after Fits said yes).
  std::string& Pending() {
    if (pending_.empty()) pending_ = pool_.Take();
    return pending_;
  }

  // Takes what is pending as the write in progress; its bytes stay put until the socket has taken them all.
  void StartWrite() {
    writing_.swap(pending_);
    pending_.clear();
    sent_ = 0;
  }
  // What the write in progress has yet to hand to the socket.
  std::string_view Unsent() const { return std::string_view(writing_).substr(sent_); }
  // The socket took `bytes` more; true when the write in progress is complete.
  bool Sent(std::size_t bytes) {
    sent_ += bytes;
    if (sent_ < writing_.size()) return false;
    sent_ = 0;
    pool_.GiveBack(std::move(writing_));
    writing_ = {};
    if (pending_.empty()) {
      pool_.GiveBack(std::move(pending_));
      pending_ = {};
    }
    return true;
  }

  bool Empty() const { return pending_.empty(); }
  std::size_t Bytes() const { return pending_.size() + writing_.size() - sent_; }

 private:
  std::size_t byteLimit_;
  BufferPool& pool_;
  std::string pending_;
  std::string writing_;
  std::size_t sent_ = 0;
};

}  // namespace tarvolo::server
