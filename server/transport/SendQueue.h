#pragma once
// The frames waiting to be written to one link, bounded in bytes so that a client that stops reading
// cannot make the server buffer without end. The front frame stays in place while it is being written.

#include <cstddef>
#include <deque>
#include <string>

namespace tarvolo::server {

class SendQueue {
 public:
  explicit SendQueue(std::size_t byteLimit) : byteLimit_(byteLimit) {}

  // Appends the frame, or refuses it (leaving the queue as it was) when the backlog would pass the limit.
  bool Push(std::string frame) {
    if (frame.size() > byteLimit_ - bytes_) return false;
    bytes_ += frame.size();
    frames_.push_back(std::move(frame));
    return true;
  }

  const std::string& Front() const { return frames_.front(); }

  void PopFront() {
    bytes_ -= frames_.front().size();
    frames_.pop_front();
  }

  bool Empty() const { return frames_.empty(); }
  std::size_t Frames() const { return frames_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  std::size_t byteLimit_;
  std::size_t bytes_ = 0;
  std::deque<std::string> frames_;
};

}  // namespace tarvolo::server
