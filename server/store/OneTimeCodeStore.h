#pragma once
// One-time sign-in codes sent to a mobile number or an e-mail address. Codes are kept hashed, expire,
// and allow a limited number of wrong tries.

#include <chrono>
#include <optional>
#include <string_view>

namespace tarvolo::server {

using StoreTime = std::chrono::system_clock::time_point;

enum class CodeCheck {
  Accepted,         // right code, in time; the code is used up
  Wrong,            // wrong code; one try fewer left
  Expired,          // too late; the code is gone
  NoCode,           // nothing was sent to this address, or it was used up
  TooManyAttempts,  // the tries are spent; the code is gone
};

class OneTimeCodeStore {
 public:
  virtual ~OneTimeCodeStore() = default;
  // Keeps a new code for the address, replacing any earlier one.
  virtual void Save(std::string_view address, std::string_view code, StoreTime sentAt, StoreTime expiresAt,
                    int allowedAttempts) = 0;
  // When the address's current code was sent; nothing when it has none.
  virtual std::optional<StoreTime> SentAt(std::string_view address) = 0;
  virtual CodeCheck Check(std::string_view address, std::string_view code, StoreTime now) = 0;
};

}  // namespace tarvolo::server
