#pragma once
// The one cipher of the run, as the session store and the payload envelope use it: texts in and out, and typed
// settings whose names and values are both kept encrypted in the settings store. Failures give the defaults.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/crypto/PayloadCipher.h"

namespace tarvolo {

class Encryptor {
 public:
  virtual ~Encryptor() = default;

  // The cipher itself, for the payload envelope.
  virtual const PayloadCipher& Cipher() const = 0;

  virtual std::string Encrypt(std::string_view plain) const = 0;
  // The plain text, or the fallback when the cipher text is blank or does not decrypt.
  virtual std::string Decrypt(std::string_view cipherText, std::string_view fallback) const = 0;

  virtual std::string GetString(std::string_view name, std::string_view fallback) const = 0;
  virtual void SetString(std::string_view name, std::string_view value) = 0;
  virtual int GetInt(std::string_view name, int fallback) const = 0;
  virtual void SetInt(std::string_view name, int value) = 0;
  // Long and double settings carry their values as 32-bit floats.
  virtual std::int64_t GetLong(std::string_view name, float fallback) const = 0;
  virtual void SetLong(std::string_view name, float value) = 0;
  virtual float GetFloat(std::string_view name, float fallback) const = 0;
  virtual void SetFloat(std::string_view name, float value) = 0;
  virtual double GetDouble(std::string_view name, float fallback) const = 0;
  virtual void SetDouble(std::string_view name, float value) = 0;
};

}  // namespace tarvolo
