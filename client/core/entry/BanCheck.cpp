/*
 * Turns the way a ban check ended into the next step of the location check. The content is read
 * only when the call was answered.
 */
#include "client/core/entry/BanCheck.h"

#include "client/core/model/Log.h"

namespace tarvolo {

BanCheckDecision DecideBanCheck(const BanCheckReply& reply) {
  switch (reply.outcome) {
    case BanCheckReply::Outcome::SignedOut:
      return BanCheckDecision::Nothing;
    case BanCheckReply::Outcome::Failed:
      return BanCheckDecision::Retry;
    case BanCheckReply::Outcome::Answered:
      break;
  }
  const auto isBanned = reply.content.find("IsBanned");
  // A missing or non-boolean field means another check, never a ban or a pass.
  if (isBanned == reply.content.end() || !isBanned->is_boolean()) {
    Log("Ban check answered without IsBanned");
    return BanCheckDecision::Retry;
  }
  return isBanned->get<bool>() ? BanCheckDecision::Banned : BanCheckDecision::Allowed;
}

}  // namespace tarvolo
