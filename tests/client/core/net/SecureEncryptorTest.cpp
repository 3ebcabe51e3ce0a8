/*
 * Encrypts texts and numbers into printable text, decrypts them with a default for failure, and
 * keeps settings whose names and values are both encrypted. The two ways of reading fail
 * differently: direct decryption gives the caller's default for blank or undecryptable text, while
 * a setting whose entry exists but cannot be read gives empty or zero. A setting is found by
 * encrypting its tagged name again, so lookups depend on equal texts giving equal cipher texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/core/net/SecureEncryptor.h"
#include "client/core/platform/FakeSettingsStore.h"
#include "tests/client/core/model/LogCapture.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

using testing::kTestPassphrase;
using testing::LogCapture;

class SecureEncryptorTest : public ::testing::Test {
 protected:
  FakeSettingsStore settings;
  // Members are constructed in the order of declaration, so settings has to stand above the cipher
  // that takes it.
  SecureEncryptor cipher{kTestPassphrase, PayloadCipher::Iv{}, settings};
  LogCapture log;
};

TEST_F(SecureEncryptorTest, TextsAndNumbersRoundTrip) {
  const std::string empty = cipher.Encrypt("");
  // Empty text still gives 24 Base64 characters, so an encrypted "" can be told from a blank
  // cipher text, which means the default.
  EXPECT_EQ(empty.size(), 24u);
  EXPECT_EQ(cipher.Decrypt(empty, "fallback"), "");
  EXPECT_EQ(cipher.Decrypt(cipher.Encrypt("नमस्ते, chaal 2x"), ""), "नमस्ते, chaal 2x");
  EXPECT_EQ(cipher.Encrypt("same"), cipher.Encrypt("same"));

  EXPECT_EQ(cipher.DecryptInt(cipher.Encrypt(-42), 0), -42);
  // The value lies beyond the 32-bit maximum of 2,147,483,647, so a detour through int would lose
  // it.
  EXPECT_EQ(cipher.DecryptLong(cipher.Encrypt(std::int64_t{9'000'000'000}), 0), 9'000'000'000);
  EXPECT_FLOAT_EQ(cipher.DecryptFloat(cipher.Encrypt(2.5f), 0.0f), 2.5f);
  EXPECT_DOUBLE_EQ(cipher.DecryptDouble(cipher.Encrypt(0.1), 0.0), 0.1);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SecureEncryptorTest, BlankCipherTextGivesTheDefaultSilently) {
  for (const char* blank : {"", "   ", "\t\n"}) EXPECT_EQ(cipher.Decrypt(blank, "dflt"), "dflt");
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SecureEncryptorTest, UndecryptableCipherTextLogsTheErrorAndTheTextThenGivesTheDefault) {
  const PayloadCipher otherKey("another passphrase", PayloadCipher::Iv{});
  // Three ways to fail: characters outside Base64, valid Base64 that holds a mere three bytes, and
  // complete cipher text made with another key.
  for (const std::string& bad : {std::string("not base64!"), std::string("QUJD"), otherKey.Encrypt("hello")}) {
    log.lines.clear();
    EXPECT_EQ(cipher.Decrypt(bad, "dflt"), "dflt");
    ASSERT_EQ(log.lines.size(), 2u) << bad;
    EXPECT_FALSE(log.lines[0].empty());
    EXPECT_EQ(log.lines[1], bad);
  }
}

TEST_F(SecureEncryptorTest, NumbersThatDoNotParseGiveTheDefault) {
  // The whole text has to be an int: "1.5" and "5x" start with a digit but have a rest, and
  // 99999999999 is out of range.
  for (const char* text : {"", "abc", "1.5", "99999999999", "5x"}) {
    EXPECT_EQ(cipher.DecryptInt(cipher.Encrypt(text), 7), 7) << text;
  }
  // Spaces around the number and a leading plus are accepted.
  EXPECT_EQ(cipher.DecryptInt(cipher.Encrypt(" +12 "), 7), 12);
}

TEST_F(SecureEncryptorTest, SettingsAreStoredUnderTheEncryptedTaggedName) {
  cipher.SetInt("isLogin", 1);
  ASSERT_EQ(settings.entries.size(), 1u);
  // The tag goes in front before encryption, so isLogin is kept as _Int_isLogin, and the value is
  // stored as the encrypted text "1".
  EXPECT_EQ(settings.entries.begin()->first, cipher.Encrypt("_Int_isLogin"));
  EXPECT_EQ(settings.entries.begin()->second, cipher.Encrypt("1"));
}

TEST_F(SecureEncryptorTest, EachKindOfSettingIsItsOwnEntry) {
  EXPECT_EQ(cipher.GetInt("counter", 7), 7);
  cipher.SetInt("counter", 5);
  EXPECT_EQ(cipher.GetInt("counter", 7), 5);
  // The entry just written is under the int tag, so the same name read as a string or a float
  // finds nothing and gives the default.
  EXPECT_EQ(cipher.GetString("counter", "own default"), "own default");
  EXPECT_FLOAT_EQ(cipher.GetFloat("counter", 1.5f), 1.5f);

  cipher.SetString("name", "Asha");
  EXPECT_EQ(cipher.GetString("name", ""), "Asha");
  cipher.SetFloat("chips", 1250.5f);
  EXPECT_FLOAT_EQ(cipher.GetFloat("chips", 0.0f), 1250.5f);
}

TEST_F(SecureEncryptorTest, LongAndDoubleSettingsTravelAsFloats) {
  cipher.SetLong("avatar", 12.0f);
  EXPECT_EQ(cipher.GetLong("avatar", 0.0f), 12);
  // A float holds whole numbers exactly up to 2^24 = 16777216. The next one, 16777217, is rounded
  // to it before SetLong even sees the value.
  cipher.SetLong("big", 16777217.0f);
  EXPECT_EQ(cipher.GetLong("big", 0.0f), 16777216);
  // A float's text with an exponent or a fraction is no long.
  cipher.SetLong("huge", 1e10f);
  EXPECT_EQ(cipher.GetLong("huge", 0.0f), 0);
  // The default follows the same rule as a stored value: 3.5 has a fraction and gives 0, while 3.0
  // gives 3.
  EXPECT_EQ(cipher.GetLong("never written", 3.5f), 0);
  EXPECT_EQ(cipher.GetLong("never written", 3.0f), 3);

  cipher.SetDouble("ratio", 0.1f);
  // Widening 0.1f directly would give about 0.1000000015. The result is 0.1 because the float is
  // stored as its short text and parsed as a double.
  EXPECT_DOUBLE_EQ(cipher.GetDouble("ratio", 0.0f), 0.1);
}

TEST_F(SecureEncryptorTest, AnEntryThatDoesNotDecryptReadsAsEmptyOrZeroNotTheDefault) {
  SecureEncryptor otherKey("another passphrase", PayloadCipher::Iv{}, settings);
  cipher.SetInt("UserId", 42);
  cipher.SetString("UserName", "Asha");
  // Writes past the encryptor: the name is right, so the entry is found, but its value was made
  // with another key.
  settings.SetString(cipher.Encrypt("_Int_UserId"), otherKey.Encrypt("42"));
  settings.SetString(cipher.Encrypt("_String_UserName"), "garbage");
  EXPECT_EQ(cipher.GetInt("UserId", -1), 0);
  EXPECT_EQ(cipher.GetString("UserName", "dflt"), "");
  // Written by another passphrase, the names themselves differ: nothing of the other key is found.
  EXPECT_EQ(otherKey.GetInt("UserId", -1), -1);
}

}  // namespace
}  // namespace tarvolo
