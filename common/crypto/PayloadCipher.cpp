/*
 * Encrypts text to Base64 and back with AES-256-CBC, and holds the Base64 and UTF-8 checks this
 * needs. The constructor derives the key and prepares one context per direction; each call then
 * only resets the chain to the stored IV. Decrypting goes through Base64, the block length, the
 * padding and UTF-8 in that order, and the first failure is returned as a CipherError, while a
 * failed setup throws. Because calls reuse the contexts, two threads must not encrypt, or decrypt,
 * on one object at the same time, although the methods are const.
 */
#include "common/crypto/PayloadCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace tarvolo {

namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct CipherFree {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each byte's value in the alphabet, or -1 for a byte outside it.
constexpr std::array<std::int8_t, 256> kBase64Values = [] {
  std::array<std::int8_t, 256> values{};
  // In two's complement -1 has all its bits set, so ORing it with other values stays negative;
  // DecodeBase64 relies on this.
  values.fill(-1);
  for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i) {
    values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::int8_t>(i);
  }
  return values;
}();

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
int Base64Value(char c) { return kBase64Values[static_cast<unsigned char>(c)]; }

}  // namespace

// The cipher is fetched once and a context kept per direction, keyed once: looking the cipher up or
// expanding the key on every call costs several times the encryption of a small message.
struct PayloadCipher::Engine {
  std::unique_ptr<EVP_CIPHER, CipherFree> cipher{EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)};
  std::array<unsigned char, 32> key{};
  Iv iv{};
  CipherContext encryptContext{EVP_CIPHER_CTX_new()};
  CipherContext decryptContext{EVP_CIPHER_CTX_new()};
};

// The SHA-256 of the passphrase is 32 bytes, just the key size of AES-256, so a passphrase of any
// length will do.
PayloadCipher::PayloadCipher(std::string_view passphrase, const Iv& iv) : engine_(std::make_unique<Engine>()) {
  unsigned int length = 0;
  if (!engine_->cipher || !engine_->encryptContext || !engine_->decryptContext ||
      EVP_Digest(passphrase.data(), passphrase.size(), engine_->key.data(), &length, EVP_sha256(), nullptr) != 1 ||
      EVP_EncryptInit_ex2(engine_->encryptContext.get(), engine_->cipher.get(), engine_->key.data(), iv.data(),
                          nullptr) != 1 ||
      EVP_DecryptInit_ex2(engine_->decryptContext.get(), engine_->cipher.get(), engine_->key.data(), iv.data(),
                          nullptr) != 1) {
    throw std::runtime_error("OpenSSL cannot provide AES-256-CBC and SHA-256");
  }
  engine_->iv = iv;
}

PayloadCipher::~PayloadCipher() = default;

std::string PayloadCipher::Encrypt(std::string_view plain) const {
  EVP_CIPHER_CTX* ctx = engine_->encryptContext.get();
  EVP_EncryptInit_ex2(ctx, nullptr, nullptr, engine_->iv.data(), nullptr);  // a fresh chain, the same key
  // Padding adds 1 to 16 bytes, so 16 spare ones are enough: 5 bytes become 16, and 16 become 32.
  std::string out(plain.size() + 16, '\0');
  int written = 0;
  int tail = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  EVP_EncryptUpdate(ctx, bytes, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                    static_cast<int>(plain.size()));
  // The last, padded block is written behind what the update produced; the sum of both counts is
  // the true length.
  EVP_EncryptFinal_ex(ctx, bytes + written, &tail);
  out.resize(static_cast<std::size_t>(written + tail));
  return EncodeBase64(out);
}

std::variant<std::string, CipherError> PayloadCipher::Decrypt(std::string_view base64) const {
  auto decoded = DecodeBase64(base64);
  if (auto* error = std::get_if<CipherError>(&decoded)) return *error;
  const std::string& sealed = std::get<std::string>(decoded);
  // Padding gives even an empty text one whole block, so a sealed text of no bytes cannot have
  // come from Encrypt.
  if (sealed.empty() || sealed.size() % 16 != 0) {
    return CipherError{"Length of the data to decrypt is invalid (" + std::to_string(sealed.size()) + " bytes)."};
  }
  EVP_CIPHER_CTX* ctx = engine_->decryptContext.get();
  EVP_DecryptInit_ex2(ctx, nullptr, nullptr, engine_->iv.data(), nullptr);  // a fresh chain, the same key
  std::string out(sealed.size() + 16, '\0');
  int written = 0;
  int tail = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  EVP_DecryptUpdate(ctx, bytes, &written, reinterpret_cast<const unsigned char*>(sealed.data()),
                    static_cast<int>(sealed.size()));
  // The final step checks and strips the padding. A wrong key or IV is not always caught here,
  // since garbled bytes can end like valid padding; the UTF-8 test below catches more of these
  // cases.
  if (EVP_DecryptFinal_ex(ctx, bytes + written, &tail) != 1) {
    return CipherError{"Padding is invalid and cannot be removed."};
  }
  out.resize(static_cast<std::size_t>(written + tail));
  if (!IsValidUtf8(out)) return CipherError{"The decrypted bytes are not valid UTF-8."};
  return out;
}

std::string EncodeBase64(std::string_view bytes) {
  // Each started group of three bytes takes four characters, and EVP_EncodeBlock adds a closing
  // NUL, which the resize drops. Four bytes reserve 9 and return 8.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

// For example "TWE=" has padding 1, so three characters count: 19, 22 and 4. Shifted together they
// make 0x4D6100, and the first two bytes, "Ma", are the result.
std::variant<std::string, CipherError> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return CipherError{"The input is not a valid Base-64 string: its length is no multiple of 4."};
  if (text.empty()) return std::string();
  // "=" may only close the last group of four, in its third and fourth place.
  const std::size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
  // The exact size is known beforehand: 8 characters with one "=" give 6 - 1 = 5 bytes, so the
  // writes through next need no bounds test.
  std::string out(text.size() / 4 * 3 - padding, '\0');
  char* next = out.data();
  // Every group but the last decodes to three bytes; a byte outside the alphabet (the padding too) makes
  // its value negative, which the OR of all values keeps.
  int seen = 0;
  const std::size_t lastGroup = text.size() - 4;
  for (std::size_t i = 0; i < lastGroup; i += 4) {
    const int a = Base64Value(text[i]), b = Base64Value(text[i + 1]);
    const int c = Base64Value(text[i + 2]), d = Base64Value(text[i + 3]);
    seen |= a | b | c | d;
    // A bad character still yields bytes here, but they never leave the function: seen is negative
    // by then and the whole input is refused below. This spares the loop a branch per group.
    const auto chunk = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
    *next++ = static_cast<char>(chunk >> 16);
    *next++ = static_cast<char>(chunk >> 8);
    *next++ = static_cast<char>(chunk);
  }
  const std::size_t significant = 4 - padding;
  // Places taken by padding stay 0 and are not looked up. An "=" anywhere else is looked up and
  // gives -1, so "T===" and "TW=E" are refused.
  int values[4] = {0, 0, 0, 0};
  for (std::size_t k = 0; k < significant; ++k) values[k] = Base64Value(text[lastGroup + k]);
  seen |= values[0] | values[1] | values[2] | values[3];
  if (seen < 0) return CipherError{"The input is not a valid Base-64 string: bad character or padding."};
  const auto chunk = static_cast<std::uint32_t>(values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3]);
  const char bytes[3] = {static_cast<char>(chunk >> 16), static_cast<char>(chunk >> 8), static_cast<char>(chunk)};
  // The last group gives one byte less than its significant characters: 4 give 3, 3 give 2 and 2
  // give 1.
  std::copy(bytes, bytes + (significant - 1), next);
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Runs of ASCII (most of any frame) are passed over a block at a time.
    constexpr std::size_t kBlock = 32;
    if (bytes.size() - i >= kBlock) {
      unsigned char high = 0;
      // The OR has its top bit set if any byte in the block does, so a value below 0x80 proves the
      // whole block ASCII. Otherwise the code below takes one character and the loop tries again.
      for (std::size_t k = i; k < i + kBlock; ++k) high |= static_cast<unsigned char>(bytes[k]);
      if (high < 0x80) {
        i += kBlock;
        continue;
      }
    }
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      point = lead & 0x07;
    } else {
      // This is a continuation byte with no lead before it, or a byte from 0xF8 up, which starts
      // nothing in UTF-8.
      return false;
    }
    // The last continuation byte must lie inside the text, so a character cut off at the end is
    // refused before it is read.
    if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      point = point << 6 | (next & 0x3F);
    }
    // Indexed by the number of continuation bytes, this is the least code point that needs that
    // length. C0 80 decodes to 0, below 0x80, and is refused as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace tarvolo
