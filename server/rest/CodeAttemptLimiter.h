#pragma once
// Limits on one-time codes beyond the tries each code allows, so that a code cannot be guessed in practice:
// wrong codes are counted per address and per source address across codes, a new code for an address waits a
// pause that doubles with each code sent to it within the hour, and an address gets only so many codes an
// hour. The counts live in the store, so a restart forgets none of them.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "server/config/ServerConfig.h"
#include "server/store/AttemptCounterStore.h"

namespace tarvolo::server {

enum class CodeLimit {
  ResendPause,           // the last code to the address went out too recently
  CodesPerHour,          // the address had its codes for this hour
  WrongCodesAtAddress,   // too many wrong codes for the address
  WrongCodesFromSource,  // too many wrong codes from the caller's source address
};

struct CodeRefusal {
  CodeLimit limit;
  std::chrono::seconds wait;  // until the caller may ask again, rounded up

  bool operator==(const CodeRefusal&) const = default;
};

class CodeAttemptLimiter {
 public:
  CodeAttemptLimiter(const AccountRules& rules, AttemptCounterStore& counters);

  // Whether a code may go to the address now, for a caller at the source address.
  std::optional<CodeRefusal> MaySendCode(std::string_view address, std::string_view source, StoreTime now);
  void CodeSent(std::string_view address, StoreTime now);
  // Whether a code for the address may be checked now, for a caller at the source address.
  std::optional<CodeRefusal> MayCheckCode(std::string_view address, std::string_view source, StoreTime now);
  void WrongCode(std::string_view address, std::string_view source, StoreTime now);
  // The right code: the address starts afresh (the source's count stands).
  void RightCode(std::string_view address);

 private:
  std::optional<CodeRefusal> WrongCodeRefusal(std::string_view address, std::string_view source, StoreTime now);
  // When the counter's window ends, if the window is open and the counter holds `limit` counts.
  std::optional<StoreTime> FullUntil(AttemptKind kind, std::string_view subject, int limit,
                                     std::chrono::seconds window, StoreTime now);
  void Count(AttemptKind kind, std::string_view subject, std::chrono::seconds window, StoreTime now);
  // The pause before the next code, after `codesThisHour` codes (at least 1) this hour.
  std::chrono::seconds PauseAfter(int codesThisHour) const;
  // Now and then, drops the counters that can no longer refuse anything.
  void ForgetStale(StoreTime now);

  const AccountRules& rules_;
  AttemptCounterStore& counters_;
  std::optional<StoreTime> lastSweep_;
};

// The refusal in words for the player, with the address named by its kind ("mobile number", "email").
std::string RefusalMessage(const CodeRefusal& refusal, std::string_view addressWord);

}  // namespace tarvolo::server
