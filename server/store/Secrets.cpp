#include "server/store/Secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tarvolo::server {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0f]);
  }
  return text;
}

void FillRandom(unsigned char* bytes, std::size_t count) {
  // Without a working generator no secret can be made safely; this is a broken host, not bad input.
  if (RAND_bytes(bytes, static_cast<int>(count)) != 1) throw std::runtime_error("no cryptographic random source");
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return Hex(digest.data(), length);
}

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  FillRandom(buffer.data(), buffer.size());
  return Hex(buffer.data(), buffer.size());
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
