#pragma once
// The blocks that the links' reads fill: taken for a read (one per read with the io_uring), given back once
// its bytes are handled, handed out again newest first, so that an idle link holds none. Used on the
// event-loop thread only.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace tarvolo::server {

class ReadBlockPool {
 public:
  // What one read brings at most: a client's burst of small frames fits, a larger one takes more reads.
  static constexpr std::size_t kBlockBytes = 4096;
  using Block = std::unique_ptr<std::array<char, kBlockBytes>>;

  Block Take() {
    if (blocks_.empty()) return std::make_unique<std::array<char, kBlockBytes>>();
    Block block = std::move(blocks_.back());
    blocks_.pop_back();
    return block;
  }

  void GiveBack(Block block) {
    if (blocks_.size() < kKeptBlocks) blocks_.push_back(std::move(block));
  }

 private:
  static constexpr std::size_t kKeptBlocks = 256;
  std::vector<Block> blocks_;
};

}  // namespace tarvolo::server
