/*
 * Requests the private-table lists over the socket and stores each accepted answer in the session
 * data. Both requests pass their reply through Accepted first, so a refusal keeps the list already
 * held. The reply callbacks capture this object, which therefore has to outlive any request still
 * pending.
 */
#include "client/core/home/PrivateLobbyRequests.h"

#include <utility>

#include "client/core/model/RecordDecoding.h"
#include "client/core/net/ReplyEnvelope.h"
#include "client/core/ui/common/CommonTimings.h"
#include "common/wire/EventName.h"

namespace tarvolo {

void PrivateLobbyRequests::EmitGetFreemiumPrivateLobbies() {
  Json request = Json::object();
  request["UserId"] = ports_.manager.UserId();
  ports_.socket.EmitSocketEvent(EventName::FREEMIUM_GET_PRIVATE_LOBBIES, std::move(request), [this](const Json& reply) {
    if (!Accepted(ReplyEnvelope::Read(reply))) return;
    ports_.data.privateLobbyFreemiumList = DecodeRecord<PrivateLobbyFreemiumList>(reply);
  });
}

void PrivateLobbyRequests::EmitGetRealMoneyPrivateLobbies() {
  // Read once and captured, so the reply lands in the list of the variant that was asked for even
  // if the player switches variant meanwhile.
  const GameMode mode = ports_.manager.gameMode;
  Json request = Json::object();
  request["UserId"] = ports_.manager.UserId();
  request["GameMode"] = static_cast<int>(mode);
  ports_.socket.EmitSocketEvent(EventName::REAL_MONEY_GET_PRIVATE_LOBBIES, std::move(request),
                                [this, mode](const Json& reply) {
                                  if (!Accepted(ReplyEnvelope::Read(reply))) return;
                                  RealMoneyList(mode) = DecodeRecord<RealMoneyPrivateLobbyList>(reply);
                                });
}

RealMoneyPrivateLobbyList& PrivateLobbyRequests::RealMoneyList(GameMode mode) {
  switch (mode) {
    case GameMode::Tv4:
      return ports_.data.tv4PaidGamesPrivateLobbys;
    case GameMode::TvJ:
      return ports_.data.tvjPaidGamesPrivateLobbys;
    // Any mode other than Tv4 and TvJ shares this list.
    default:
      return ports_.data.tv3PaidGamesPrivateLobbys;
  }
}

// Only a refusal clears the loading view here; an accepted answer leaves it as it is.
bool PrivateLobbyRequests::Accepted(const ReplyEnvelope& reply) {
  if (reply.StatusCode == ReplyEnvelope::kSuccess) return true;
  ports_.views.showToast(reply.Message, CommonTimings::kServerMessage);
  ports_.views.setLoadingView(false);
  return false;
}

}  // namespace tarvolo
