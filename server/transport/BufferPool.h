#pragma once
// Send buffers that links give back when their queue empties, handed out again newest first: the buffer a
// link takes is the one written most recently, still in the processor's cache, and an idle link holds none.
// Used on the event-loop thread only.

#include <cstddef>
#include <string>
#include <vector>

namespace tarvolo::server {

class BufferPool {
 public:
  // An empty buffer: the newest given back, or a new one when there is none.
  std::string Take() {
    if (buffers_.empty()) return {};
    std::string buffer = std::move(buffers_.back());
    buffers_.pop_back();
    return buffer;
  }

  // Kept for the next Take unless it holds no storage of its own, the pool is full or the buffer grew
  // large in a burst.
  void GiveBack(std::string buffer) {
    const bool ownsStorage = buffer.capacity() > std::string().capacity();
    if (!ownsStorage || buffer.capacity() > kKeptBytes || buffers_.size() >= kKeptBuffers) return;
    buffer.clear();
    buffers_.push_back(std::move(buffer));
  }

  std::size_t Kept() const { return buffers_.size(); }

 private:
  static constexpr std::size_t kKeptBuffers = 64;
  static constexpr std::size_t kKeptBytes = 16 * 1024;
  std::vector<std::string> buffers_;
};

}  // namespace tarvolo::server
