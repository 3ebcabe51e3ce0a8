/*
 * Sends reward claims and applies the server's figures to the session. Both public claims build
 * their request and hand EmitClaim a function that copies the reply's fields; EmitClaim does the
 * status check, the chip update and the completion in that order. The completion therefore runs
 * last and sees the new amounts.
 */
#include "client/core/home/RewardRequests.h"

#include <utility>

#include "client/core/net/ReplyEnvelope.h"
#include "client/core/ui/common/CommonTimings.h"
#include "common/wire/EventName.h"

namespace tarvolo {
namespace {

// Overwrites the target only when the field is present and numeric; a missing, null or text field
// keeps the old value.
template <class T>
void TakeNumber(const Json& content, const char* field, T& into) {
  const auto found = content.find(field);
  if (found != content.end() && found->is_number()) into = found->get<T>();
}

}  // namespace

void RewardRequests::EmitClaimDailyReward(int day, std::function<void()> completion) {
  Json request = Json::object();
  request["UserId"] = ports_.manager.UserId();
  request["Day"] = day;
  EmitClaim(
      EventName::CLAIM_DAILY_REWARDS, std::move(request),
      [this](const Json& content) { TakeNumber(content, "VCoins", ports_.data.userData.Content.VCoins); },
      std::move(completion));
}

void RewardRequests::EmitClaimLevelUpReward(std::function<void()> completion) {
  Json request = Json::object();
  request["UserId"] = ports_.manager.UserId();
  EmitClaim(
      EventName::CLAIM_LEVEL_UP_REWARDS, std::move(request),
      [this](const Json& content) {
        UserData& user = ports_.data.userData.Content;
        TakeNumber(content, "VCoins", user.VCoins);
        TakeNumber(content, "RewardedLevel", user.RewardedLevel);
        TakeNumber(content, "Level", user.Level);
        // The manager holds its own copy of the level. It is set from the user record, so a reply
        // without "Level" still brings the two into line.
        ports_.manager.Level = user.Level;
      },
      std::move(completion));
}

void RewardRequests::EmitClaim(std::string_view event, Json request, std::function<void(const Json& content)> take,
                               std::function<void()> completion) {
  ports_.socket.EmitSocketEvent(event, std::move(request),
                                [this, take = std::move(take), completion = std::move(completion)](const Json& reply) {
                                  const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
                                  if (envelope.StatusCode != ReplyEnvelope::kSuccess) {
                                    ports_.views.showToast(envelope.Message, CommonTimings::kServerMessage);
                                    ports_.views.setLoadingView(false);
                                    return;
                                  }
                                  // Content that is not an object becomes an empty one, so the
                                  // field lookups find nothing and the amounts stay as they were.
                                  take(envelope.Content.is_object() ? envelope.Content : Json::object());
                                  // Has to follow `take`, which may just have replaced the balance
                                  // passed on here.
                                  ports_.data.VcoinUpdate(ports_.data.userData.Content.VCoins);
                                  // Callers may pass an empty function; invoking one would throw.
                                  if (completion) completion();
                                });
}

}  // namespace tarvolo
