/*
 * Fetches 512 random bytes at a time and hands them out as 64 numbers, refilling once all are
 * used.
 */
#include "server/game/CryptoRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace tarvolo::server {

std::uint64_t CryptoRandom::Next() {
  if (used_ == block_.size()) {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(block_.data()), static_cast<int>(sizeof(block_))) != 1) {
      throw std::runtime_error("the cryptographic random generator failed");
    }
    // Reached only after a successful fill, so a call after a failure tries again.
    used_ = 0;
  }
  return block_[used_++];
}

}  // namespace tarvolo::server
