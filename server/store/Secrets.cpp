#include "server/store/Secrets.h"

#include <openssl/rand.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "common/crypto/Digest.h"

namespace tarvolo::server {
namespace {

void FillRandom(unsigned char* bytes, std::size_t count) {
  // Without a working generator no secret can be made safely; this is a broken host, not bad input.
  if (RAND_bytes(bytes, static_cast<int>(count)) != 1) throw std::runtime_error("no cryptographic random source");
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  FillRandom(buffer.data(), buffer.size());
  return LowerHex(buffer);
}

std::string RandomDigits(std::size_t digits) {
  std::string code;
  while (code.size() < digits) {
    unsigned char byte = 0;
    FillRandom(&byte, 1);
    if (byte < 250) code.push_back(static_cast<char>('0' + byte % 10));  // 250 keeps the digits uniform
  }
  return code;
}

}  // namespace tarvolo::server
