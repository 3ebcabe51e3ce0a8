#pragma once
// Counters of sign-in attempts that outlive a restart: wrong codes per address and per source address, codes
// sent per address. A counter counts within a window that opened with its first count; what the counts allow
// is decided by their user.

#include <chrono>
#include <optional>
#include <string_view>

namespace tarvolo::server {

using StoreTime = std::chrono::system_clock::time_point;

enum class AttemptKind {
  WrongCodeAtAddress = 1,
  WrongCodeFromSource = 2,
  CodeSentToAddress = 3,
};

struct AttemptCounter {
  StoreTime windowStart;
  int count = 0;
  StoreTime lastAt;  // when the latest count was made

  bool operator==(const AttemptCounter&) const = default;
};

class AttemptCounterStore {
 public:
  virtual ~AttemptCounterStore() = default;
  virtual std::optional<AttemptCounter> Find(AttemptKind kind, std::string_view subject) = 0;
  virtual void Put(AttemptKind kind, std::string_view subject, const AttemptCounter& counter) = 0;
  virtual void Erase(AttemptKind kind, std::string_view subject) = 0;
  // Drops every counter whose latest count is older than `before`.
  virtual void ForgetOlderThan(StoreTime before) = 0;
};

}  // namespace tarvolo::server
