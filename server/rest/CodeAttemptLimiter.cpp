/*
 * Counts codes sent and wrong codes in windows of time, and refuses further codes or checks while
 * a limit is reached. Callers ask first with MaySendCode or MayCheckCode, which change no counter,
 * and report afterwards with CodeSent, WrongCode or RightCode; without the report the limits would
 * not move. Count writes the counters, and it agrees with the reading side on when a window is
 * over.
 */
#include "server/rest/CodeAttemptLimiter.h"

#include <fmt/core.h>

#include <algorithm>

namespace tarvolo::server {
namespace {

using std::chrono::seconds;

constexpr seconds kCodeHour = std::chrono::hours(1);

// Rounding up keeps a standing refusal from naming a wait of 0: with 0.2 seconds left it says 1.
seconds WaitUntil(StoreTime until, StoreTime now) { return std::chrono::ceil<seconds>(until - now); }

// Minutes are rounded up too, so 60 seconds read "1 minute" and 61 seconds "2 minutes".
std::string WaitText(seconds wait) {
  if (wait < std::chrono::minutes(1)) return fmt::format("{} second{}", wait.count(), wait.count() == 1 ? "" : "s");
  const auto minutes = std::chrono::ceil<std::chrono::minutes>(wait).count();
  return fmt::format("{} minute{}", minutes, minutes == 1 ? "" : "s");
}

}  // namespace

CodeAttemptLimiter::CodeAttemptLimiter(const AccountRules& rules, AttemptCounterStore& counters)
    : rules_(rules), counters_(counters) {}

std::optional<CodeRefusal> CodeAttemptLimiter::MaySendCode(std::string_view address, std::string_view source,
                                                          StoreTime now) {
  // A code that could not be checked would only flood the address.
  if (auto refusal = WrongCodeRefusal(address, source, now)) return refusal;
  const auto sent = counters_.Find(AttemptKind::CodeSentToAddress, address);
  if (!sent) return std::nullopt;
  // The hour runs from the first code counted in it, not from the clock. Once it is over, the
  // stored count is still the old one and is read as 0.
  const bool hourOpen = now < sent->windowStart + kCodeHour;
  const int codesThisHour = hourOpen ? sent->count : 0;
  if (codesThisHour >= rules_.codesPerAddressPerHour) {
    return CodeRefusal{CodeLimit::CodesPerHour, WaitUntil(sent->windowStart + kCodeHour, now)};
  }
  // The pause runs from the last code even when the hour has turned since.
  const StoreTime pauseEnd = sent->lastAt + PauseAfter(std::max(1, codesThisHour));
  if (now < pauseEnd) return CodeRefusal{CodeLimit::ResendPause, WaitUntil(pauseEnd, now)};
  return std::nullopt;
}

void CodeAttemptLimiter::CodeSent(std::string_view address, StoreTime now) {
  Count(AttemptKind::CodeSentToAddress, address, kCodeHour, now);
}

std::optional<CodeRefusal> CodeAttemptLimiter::MayCheckCode(std::string_view address, std::string_view source,
                                                           StoreTime now) {
  return WrongCodeRefusal(address, source, now);
}

void CodeAttemptLimiter::WrongCode(std::string_view address, std::string_view source, StoreTime now) {
  const seconds window(rules_.wrongCodeWindowSeconds);
  Count(AttemptKind::WrongCodeAtAddress, address, window, now);
  // A limit of 0 turns the count per source off, here and in WrongCodeRefusal alike.
  if (rules_.wrongCodesPerSource > 0) Count(AttemptKind::WrongCodeFromSource, source, window, now);
}

void CodeAttemptLimiter::RightCode(std::string_view address) {
  counters_.Erase(AttemptKind::WrongCodeAtAddress, address);
  // Dropping this counter lifts the pause and the hourly limit as well, so the next sign-in need
  // not wait for them.
  counters_.Erase(AttemptKind::CodeSentToAddress, address);
}

std::optional<CodeRefusal> CodeAttemptLimiter::WrongCodeRefusal(std::string_view address, std::string_view source,
                                                                StoreTime now) {
  const seconds window(rules_.wrongCodeWindowSeconds);
  // The address is tested before the source, so when both are full the caller hears about the
  // address.
  if (const auto until =
          FullUntil(AttemptKind::WrongCodeAtAddress, address, rules_.wrongCodesPerAddress, window, now)) {
    return CodeRefusal{CodeLimit::WrongCodesAtAddress, WaitUntil(*until, now)};
  }
  if (rules_.wrongCodesPerSource == 0) return std::nullopt;
  if (const auto until = FullUntil(AttemptKind::WrongCodeFromSource, source, rules_.wrongCodesPerSource, window, now)) {
    return CodeRefusal{CodeLimit::WrongCodesFromSource, WaitUntil(*until, now)};
  }
  return std::nullopt;
}

std::optional<StoreTime> CodeAttemptLimiter::FullUntil(AttemptKind kind, std::string_view subject, int limit,
                                                       seconds window, StoreTime now) {
  const auto counter = counters_.Find(kind, subject);
  // A window is over at its exact end, as in Count. With a limit of 5, the fifth wrong code is
  // still judged, and the next check is refused.
  if (!counter || now >= counter->windowStart + window || counter->count < limit) return std::nullopt;
  return counter->windowStart + window;
}

// A window keeps its first start however many counts follow; only lastAt moves. With a 900 second
// window, counts at 0 and 600 make 2, and one at 900 opens a new window at 1.
void CodeAttemptLimiter::Count(AttemptKind kind, std::string_view subject, seconds window, StoreTime now) {
  auto counter = counters_.Find(kind, subject);
  if (!counter || now >= counter->windowStart + window) counter = AttemptCounter{now, 0, now};
  ++counter->count;
  counter->lastAt = now;
  counters_.Put(kind, subject, *counter);
  ForgetStale(now);
}

// With a 30 second pause and a maximum of 100, the pauses run 30, 60, 100. A maximum set below the
// first pause does not shorten it, and the loop stops at the longest pause, so a high count cannot
// overflow it.
seconds CodeAttemptLimiter::PauseAfter(int codesThisHour) const {
  seconds pause(rules_.codeResendSeconds);
  const seconds longest = std::max(pause, seconds(rules_.codeResendMaxSeconds));
  for (int code = 1; code < codesThisHour && pause < longest; ++code) pause *= 2;
  return std::min(pause, longest);
}

void CodeAttemptLimiter::ForgetStale(StoreTime now) {
  // A counter whose latest count is this old has closed its window and ended its pause.
  const seconds kept = std::max({kCodeHour, seconds(rules_.wrongCodeWindowSeconds), seconds(rules_.codeResendMaxSeconds)});
  // Sweeps at most once in that span. The time of the last sweep is held in memory, so the first
  // count after a restart sweeps.
  if (lastSweep_ && now < *lastSweep_ + kept) return;
  counters_.ForgetOlderThan(now - kept);
  lastSweep_ = now;
}

std::string RefusalMessage(const CodeRefusal& refusal, std::string_view addressWord) {
  switch (refusal.limit) {
    case CodeLimit::ResendPause:
      return fmt::format("Please wait {} seconds before asking for a new verification code.", refusal.wait.count());
    case CodeLimit::CodesPerHour:
      return fmt::format("Too many verification codes were sent to this {}. Please try again in {}.", addressWord,
                         WaitText(refusal.wait));
    case CodeLimit::WrongCodesAtAddress:
      return fmt::format("Too many wrong verification codes for this {}. Please try again in {}.", addressWord,
                         WaitText(refusal.wait));
    case CodeLimit::WrongCodesFromSource:
      return fmt::format("Too many wrong verification codes from your network. Please try again in {}.",
                         WaitText(refusal.wait));
  }
  return "Please try again later.";
}

}  // namespace tarvolo::server
