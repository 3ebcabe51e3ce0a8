/*
 * Draws random bytes and spells them in Base64 with "-" and "_", which need no escaping in a URL.
 */
#include "server/transport/SessionIds.h"

#include "common/crypto/PayloadCipher.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <random>

namespace tarvolo::server {

std::string NewSessionId() {
  // Fifteen bytes form five whole groups of three, so the text comes out without "=" padding.
  std::array<unsigned char, 15> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;  // the OS generator, should OpenSSL's ever be unavailable
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<unsigned char>(device()); });
  }
  std::string id = EncodeBase64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::replace(id.begin(), id.end(), '+', '-');
  std::replace(id.begin(), id.end(), '/', '_');
  return id;
}

}  // namespace tarvolo::server
