#pragma once
// The client's one cipher: AES-256-CBC payloads in Base64, and typed settings whose names and values are both
// stored encrypted. The IV is fixed, so a name always encrypts to the same stored name and can be looked up.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/core/model/Encryptor.h"
#include "client/core/platform/SettingsStore.h"
#include "common/crypto/PayloadCipher.h"

namespace tarvolo {

class SecureEncryptor final : public Encryptor {
 public:
  SecureEncryptor(std::string_view passphrase, const PayloadCipher::Iv& iv, SettingsStore& settings);

  const PayloadCipher& Cipher() const override { return encryptor; }

  std::string Encrypt(std::string_view plain) const override;
  std::string Encrypt(int value) const;
  std::string Encrypt(std::int64_t value) const;
  std::string Encrypt(float value) const;
  std::string Encrypt(double value) const;

  // A blank cipher text gives the fallback silently; one that does not decrypt gives it with two log lines.
  std::string Decrypt(std::string_view cipherText, std::string_view fallback) const override;
  int DecryptInt(std::string_view cipherText, int fallback) const;
  std::int64_t DecryptLong(std::string_view cipherText, std::int64_t fallback) const;
  float DecryptFloat(std::string_view cipherText, float fallback) const;
  double DecryptDouble(std::string_view cipherText, double fallback) const;

  // A missing setting reads as the fallback; one that exists but does not decrypt or parse reads as "" or 0.
  std::string GetString(std::string_view name, std::string_view fallback) const override;
  void SetString(std::string_view name, std::string_view value) override;
  int GetInt(std::string_view name, int fallback) const override;
  void SetInt(std::string_view name, int value) override;
  std::int64_t GetLong(std::string_view name, float fallback) const override;
  void SetLong(std::string_view name, float value) override;
  float GetFloat(std::string_view name, float fallback) const override;
  void SetFloat(std::string_view name, float value) override;
  double GetDouble(std::string_view name, float fallback) const override;
  void SetDouble(std::string_view name, float value) override;

  // Put in front of every stored setting's name; empty in this client.
  const std::string keyPrefix;

 private:
  std::string StoredName(std::string_view tag, std::string_view name) const;
  std::string ReadStored(std::string_view tag, std::string_view name, std::string_view fallbackText) const;
  void WriteStored(std::string_view tag, std::string_view name, std::string_view valueText);

  PayloadCipher encryptor;
  SettingsStore& settings_;
};

}  // namespace tarvolo
