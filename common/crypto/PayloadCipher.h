#pragma once
// AES-256-CBC with PKCS#7 padding, keyed by the SHA-256 of a passphrase, with Base64 cipher text.
// Both ends of the wire use it for the "Data" envelope; the client also hides its stored settings with it.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tarvolo {

// Why a cipher text did not decrypt, in words fit for a log line.
struct CipherError {
  std::string text;
};

class PayloadCipher {
 public:
  using Iv = std::array<unsigned char, 16>;

  PayloadCipher(std::string_view passphrase, const Iv& iv);
  ~PayloadCipher();
  PayloadCipher(const PayloadCipher&) = delete;
  PayloadCipher& operator=(const PayloadCipher&) = delete;

  // Base64 (with "=" padding, no line breaks) of the encrypted UTF-8 bytes of the text.
  std::string Encrypt(std::string_view plain) const;

  // The plain text, or why it could not be had: bad Base64, a length that is no whole block,
  // bad padding, or bytes that are not UTF-8.
  std::variant<std::string, CipherError> Decrypt(std::string_view base64) const;

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

// Standard Base64 with "=" padding and no line breaks; decoding refuses anything else.
std::string EncodeBase64(std::string_view bytes);
std::variant<std::string, CipherError> DecodeBase64(std::string_view text);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace tarvolo
