/*
 * Checks the payload cipher, its Base64 codec and the UTF-8 check against fixed vectors, round
 * trips and malformed input. Encrypt gives Base64 text and Decrypt takes such text back, returning
 * a variant that holds either the plain string or a CipherError, so bad input shows up as a value
 * to test. The cipher tests build their own PayloadCipher with a fixed IV, which makes the
 * ciphertext the same in each run.
 */
#include "common/crypto/PayloadCipher.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

constexpr std::string_view kPassphrase = "Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=";

// Folds both outcomes into one string, so a failed decryption shows its reason in the assertion
// message instead of throwing from std::get.
std::string DecryptedOrError(const PayloadCipher& cipher, std::string_view text) {
  auto result = cipher.Decrypt(text);
  if (auto* plain = std::get_if<std::string>(&result)) return *plain;
  return "error: " + std::get<CipherError>(result).text;
}

// Vectors made with `openssl enc -aes-256-cbc -K <sha256 of the passphrase> -iv 0 -base64`.
TEST(PayloadCipher, MatchesOpenSslWithTheZeroIv) {
  PayloadCipher cipher(kPassphrase, PayloadCipher::Iv{});
  // The 12 plain bytes are padded to one 16-byte block, which Base64 writes as 24 characters.
  EXPECT_EQ(cipher.Encrypt(R"({"UserId":7})"), "tS4+JhwX5sTxt820Wjtx0A==");
  // Length counts in UTF-8 bytes: six code points of three bytes make 18, padded to 32 and written
  // as 44 characters.
  EXPECT_EQ(cipher.Encrypt("नमस्ते"), "8vHMY+wSbQmm0ULd7+oF/Wg96lywVW1EDvD/K1R8HSY=");
  EXPECT_EQ(DecryptedOrError(cipher, "8vHMY+wSbQmm0ULd7+oF/Wg96lywVW1EDvD/K1R8HSY="), "नमस्ते");
}

TEST(PayloadCipher, RoundTripsEveryLengthAroundTheBlockSize) {
  PayloadCipher cipher(kPassphrase, PayloadCipher::Iv{});
  // Padding is never empty, so a plain text of exactly 16 bytes grows to 32; the range crosses
  // that edge at 16, 32 and 48.
  for (std::size_t length = 0; length <= 48; ++length) {
    const std::string plain(length, 'x');
    EXPECT_EQ(DecryptedOrError(cipher, cipher.Encrypt(plain)), plain) << length;
  }
}

TEST(PayloadCipher, ReportsWhatDoesNotDecrypt) {
  PayloadCipher cipher(kPassphrase, PayloadCipher::Iv{});
  PayloadCipher other("another passphrase", PayloadCipher::Iv{});
  const std::string wrongKey = other.Encrypt("hello");
  for (std::string_view bad : {std::string_view("not base64!"), std::string_view("abc"),
                               std::string_view("AAAA"), std::string_view(wrongKey), std::string_view("")}) {
    EXPECT_TRUE(std::holds_alternative<CipherError>(cipher.Decrypt(bad))) << bad;
  }
}

TEST(Base64, RoundTripsEveryByteAtEveryPadding) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  for (std::size_t length : {0, 1, 2, 3, 4, 5, 255, 256}) {
    // Taken from the end, so short inputs hold the highest bytes: length 2 is FE FF, encoded as
    // "/v8=".
    const std::string bytes = all.substr(all.size() - length);
    EXPECT_EQ(std::get<std::string>(DecodeBase64(EncodeBase64(bytes))), bytes) << length;
  }
  EXPECT_EQ(std::get<std::string>(DecodeBase64("YQ==")), "a");
  EXPECT_EQ(std::get<std::string>(DecodeBase64("YWI=")), "ab");
  EXPECT_EQ(std::get<std::string>(DecodeBase64("YWJj")), "abc");
}

TEST(Base64, RefusesMisplacedPaddingAndForeignCharacters) {
  EXPECT_EQ(EncodeBase64("ab"), "YWI=");
  for (std::string_view bad : {"Y=I=", "YW==YWI=", "YW\nI", "YWI-", "====", "Y===", "YQ=A", "YWI\xC3"}) {
    EXPECT_TRUE(std::holds_alternative<CipherError>(DecodeBase64(bad))) << bad;
  }
}

TEST(Utf8, AcceptsWellFormedAndRefusesTheRest) {
  EXPECT_TRUE(IsValidUtf8("plain नमस्ते 🂡"));
  // In order: an overlong slash, the surrogate U+D800, U+110000 beyond the last code point, a
  // cut-off sequence and a lone continuation byte.
  for (std::string_view bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE0\xA4", "\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad));
  }
  // Long ASCII runs are skipped a block at a time: what follows them, or ends inside a block, still counts.
  const std::string ascii(70, 'a');
  EXPECT_TRUE(IsValidUtf8(ascii + "नमस्ते" + ascii));
  EXPECT_FALSE(IsValidUtf8(ascii + "\xE0\xA4"));
  EXPECT_FALSE(IsValidUtf8(std::string(40, 'a') + "\xC0\xAF" + std::string(40, 'a')));
}

}  // namespace
}  // namespace tarvolo
