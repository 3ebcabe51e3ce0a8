/*
 * Wraps the REST call as a BanCheckCall. The callbacks of one request share a reply object: the
 * success and status handlers fill it in, and the end handler passes it to `done`. The returned
 * function keeps a reference to the API client, which must outlive it.
 */
#include "client/core/entry/BanCheckRequest.h"

#include <memory>
#include <utility>

#include "common/wire/APIName.h"

namespace tarvolo {

BanCheckCall BanCheckOverApi(ApiClient& api) {
  return [&api](LocationFix position, std::function<void(const BanCheckReply& reply)> done) {
    // Starts as Failed, so a call that ends without a success or a 401 is reported as a failure.
    auto reply = std::make_shared<BanCheckReply>();
    Json request = Json::object();
    request["Lat"] = position.latitude;
    request["Long"] = position.longitude;
    api.CallApi(std::string(APIName::GeolocationCheckBan), std::move(request),
                ApiCallOptions{
                    .onSuccess =
                        [reply](const ReplyEnvelope& envelope) {
                          reply->outcome = BanCheckReply::Outcome::Answered;
                          reply->content = envelope.Content;
                        },
                    .onStatus =
                        [reply](const ReplyEnvelope& envelope) {
                          if (envelope.StatusCode == ReplyEnvelope::kUnauthenticated)
                            reply->outcome = BanCheckReply::Outcome::SignedOut;
                          return false;
                        },
                    .onEnd = [reply, done = std::move(done)] { done(*reply); },
                    .hideLoadingOn422 = true,
                });
  };
}

}  // namespace tarvolo
