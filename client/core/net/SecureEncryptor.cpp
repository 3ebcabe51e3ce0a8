/*
 * Encrypts and decrypts single values, and keeps typed settings whose names and values are both
 * cipher text. Numbers become decimal text before encryption and are parsed strictly after
 * decryption. Every Get and Set encrypts the same built-up name to find its entry, so a lookup
 * works only while equal names give equal cipher text; another passphrase, IV or prefix would
 * leave earlier entries out of reach.
 */
#include "client/core/net/SecureEncryptor.h"

#include <cctype>
#include <charconv>
#include <variant>

#include "client/core/model/Log.h"

namespace tarvolo {
namespace {

// The tag is part of the stored name, so an int and a string of the same name are separate
// entries. Changing a tag cuts off the values already stored under it.
constexpr std::string_view kStringTag = "_String_";
constexpr std::string_view kIntTag = "_Int_";
constexpr std::string_view kLongTag = "_Long_";
constexpr std::string_view kFloatTag = "_Float_";
constexpr std::string_view kDoubleTag = "_Double_";

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

template <class Number>
std::string DecimalText(Number value) {
  char buffer[64];
  // to_chars ignores the locale and gives a floating-point value the shortest text that reads back
  // as the same value: 0.1f becomes 0.1.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : std::string{};
}

// The number the whole text spells (blanks around it and a leading "+" allowed), or nothing.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
  text = Trimmed(text);
  // from_chars takes a minus sign but no plus, so the plus is removed first and " +42 " reads as
  // 42.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping before the end counts as a failure, so "12abc" is rejected as a whole and out keeps
  // its old value.
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

SecureEncryptor::SecureEncryptor(std::string_view passphrase, const PayloadCipher::Iv& iv, SettingsStore& settings)
    : encryptor(passphrase, iv), settings_(settings) {}

std::string SecureEncryptor::Encrypt(std::string_view plain) const { return encryptor.Encrypt(plain); }
// The numeric overloads encrypt decimal text, so the number 42 and the string "42" have the same
// plain text.
std::string SecureEncryptor::Encrypt(int value) const { return Encrypt(DecimalText(value)); }
std::string SecureEncryptor::Encrypt(std::int64_t value) const { return Encrypt(DecimalText(value)); }
std::string SecureEncryptor::Encrypt(float value) const { return Encrypt(DecimalText(value)); }
std::string SecureEncryptor::Encrypt(double value) const { return Encrypt(DecimalText(value)); }

std::string SecureEncryptor::Decrypt(std::string_view cipherText, std::string_view fallback) const {
  // Blank cipher text counts as no value and gives the fallback without a log line; a failed
  // decryption is logged first.
  if (Trimmed(cipherText).empty()) return std::string(fallback);
  auto plain = encryptor.Decrypt(cipherText);
  if (auto* text = std::get_if<std::string>(&plain)) return std::move(*text);
  Log(std::get<CipherError>(plain).text, LogColor::White);
  Log(cipherText, LogColor::White);
  return std::string(fallback);
}

// Text that is not a whole number and a number beyond the range of int, such as 3000000000, both
// give the fallback.
int SecureEncryptor::DecryptInt(std::string_view cipherText, int fallback) const {
  int value = fallback;
  return ParseNumber(Decrypt(cipherText, ""), value) ? value : fallback;
}

std::int64_t SecureEncryptor::DecryptLong(std::string_view cipherText, std::int64_t fallback) const {
  std::int64_t value = fallback;
  return ParseNumber(Decrypt(cipherText, ""), value) ? value : fallback;
}

float SecureEncryptor::DecryptFloat(std::string_view cipherText, float fallback) const {
  float value = fallback;
  return ParseNumber(Decrypt(cipherText, ""), value) ? value : fallback;
}

double SecureEncryptor::DecryptDouble(std::string_view cipherText, double fallback) const {
  double value = fallback;
  return ParseNumber(Decrypt(cipherText, ""), value) ? value : fallback;
}

// The int setting "Volume" has the plain name keyPrefix followed by "_Int_Volume". Reads and
// writes both build it here, so they cannot drift apart.
std::string SecureEncryptor::StoredName(std::string_view tag, std::string_view name) const {
  std::string plain = keyPrefix;
  plain += tag;
  plain += name;
  return Encrypt(plain);
}

std::string SecureEncryptor::ReadStored(std::string_view tag, std::string_view name,
                                        std::string_view fallbackText) const {
  // The fallback is encrypted too, so the caller gets cipher text whether or not the entry exists
  // and can decrypt either in the same way.
  return settings_.GetString(StoredName(tag, name), Encrypt(fallbackText));
}

void SecureEncryptor::WriteStored(std::string_view tag, std::string_view name, std::string_view valueText) {
  settings_.SetString(StoredName(tag, name), Encrypt(valueText));
}

std::string SecureEncryptor::GetString(std::string_view name, std::string_view fallback) const {
  return Decrypt(ReadStored(kStringTag, name, fallback), "");
}
void SecureEncryptor::SetString(std::string_view name, std::string_view value) {
  WriteStored(kStringTag, name, value);
}

// The caller's fallback stands in only for a missing entry. With a fallback of 5, a missing entry
// reads as 5, but one that does not decrypt to an int reads as 0.
int SecureEncryptor::GetInt(std::string_view name, int fallback) const {
  return DecryptInt(ReadStored(kIntTag, name, DecimalText(fallback)), 0);
}
void SecureEncryptor::SetInt(std::string_view name, int value) { WriteStored(kIntTag, name, DecimalText(value)); }

std::int64_t SecureEncryptor::GetLong(std::string_view name, float fallback) const {
  return DecryptLong(ReadStored(kLongTag, name, DecimalText(fallback)), 0);
}
void SecureEncryptor::SetLong(std::string_view name, float value) {
  WriteStored(kLongTag, name, DecimalText(value));
}

float SecureEncryptor::GetFloat(std::string_view name, float fallback) const {
  return DecryptFloat(ReadStored(kFloatTag, name, DecimalText(fallback)), 0.0f);
}
// The shortest text parses back to the same float, so a finite value survives storing unchanged.
void SecureEncryptor::SetFloat(std::string_view name, float value) {
  WriteStored(kFloatTag, name, DecimalText(value));
}

double SecureEncryptor::GetDouble(std::string_view name, float fallback) const {
  return DecryptDouble(ReadStored(kDoubleTag, name, DecimalText(fallback)), 0.0);
}
void SecureEncryptor::SetDouble(std::string_view name, float value) {
  WriteStored(kDoubleTag, name, DecimalText(value));
}

}  // namespace tarvolo
