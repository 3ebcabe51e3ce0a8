#include "client/core/home/RewardRequests.h"

#include <utility>

#include "client/core/net/ReplyEnvelope.h"
#include "client/core/ui/common/CommonTimings.h"
#include "common/wire/EventName.h"

namespace tarvolo {
namespace {

template <class T>
void TakeNumber(const Json& content, const char* field, T& into) {
  const auto found = content.find(field);
  if (found != content.end() && found->is_number()) into = found->get<T>();
}

}  // namespace

void RewardRequests::EmitClaimLevelUpReward(std::function<void()> completion) {
  Json request = Json::object();
  request["UserId"] = ports_.manager.UserId();
  ports_.socket.EmitSocketEvent(
      EventName::CLAIM_LEVEL_UP_REWARDS, std::move(request), [this, completion = std::move(completion)](const Json& reply) {
        const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
        if (envelope.StatusCode != ReplyEnvelope::kSuccess) {
          ports_.views.showToast(envelope.Message, CommonTimings::kServerMessage);
          ports_.views.setLoadingView(false);
          return;
        }
        UserData& user = ports_.data.userData.Content;
        if (envelope.Content.is_object()) {
          TakeNumber(envelope.Content, "VCoins", user.VCoins);
          TakeNumber(envelope.Content, "RewardedLevel", user.RewardedLevel);
          TakeNumber(envelope.Content, "Level", user.Level);
        }
        ports_.manager.Level = user.Level;
        ports_.data.VcoinUpdate(user.VCoins);
        if (completion) completion();
      });
}

}  // namespace tarvolo
