/*
 * Gates the socket events: OnEvent checks the event name, the link's account, the payload and the
 * claimed "UserId" in that order, and the first failure is answered through Refuse. What passes
 * goes to the session handlers or to the share registered for the event. Bindings live in the
 * LinkDirectory, which this class reads and clears while SessionHandlers takes care of connecting.
 */
#include "server/session/SocketRouter.h"

#include <fmt/core.h>

#include <algorithm>

#include "common/wire/EventName.h"
#include "server/session/SocketReply.h"

namespace tarvolo::server {

SocketRouter::SocketRouter(SessionHandlers& session, LinkDirectory& links, const PayloadCipher* cipher, ServerLog log)
    : session_(session), links_(links), cipher_(cipher), log_(std::move(log)) {}

void SocketRouter::AddShare(SocketApplication& share, const std::vector<std::string>& events) {
  // A later share takes over an event name already claimed, but the earlier one stays in shares_
  // and still hears of disconnects.
  for (const auto& event : events) shareByEvent_[event] = &share;
  // A share added twice is listed once, so it gets a single OnDisconnect per link.
  if (std::find(shares_.begin(), shares_.end(), &share) == shares_.end()) shares_.push_back(&share);
}

std::optional<std::string> SocketRouter::OnConnect(LinkId link, const Json& auth) {
  session_.Connect(link, auth);
  return std::nullopt;
}

void SocketRouter::Refuse(LinkId link, const std::string& name, const AckReply& ack, int statusCode,
                          std::string_view message) {
  if (log_) log_(fmt::format("socket: link {} {} refused: {} {}", link, name, statusCode, message));
  // The ack can be empty, in which case the refusal is only logged.
  if (ack) ack(AckArguments(statusCode, message, Json::object(), cipher_));
}

void SocketRouter::OnEvent(LinkId link, const std::string& name, const Json& args, AckReply ack) {
  const bool session = name == EventName::LOGIN || name == EventName::GET_PROFILE;
  const auto share = shareByEvent_.find(name);
  if (!session && share == shareByEvent_.end()) return Refuse(link, name, ack, 404, "Unknown event");

  const auto userId = links_.LiveUserOf(link);
  if (!userId) {
    links_.Unbind(link);
    return Refuse(link, name, ack, 401, "Unauthenticated request");
  }
  auto request = ReadRequest(args, cipher_);
  if (auto* rejected = std::get_if<RequestRejected>(&request)) {
    return Refuse(link, name, ack, rejected->statusCode, rejected->message);
  }
  const Json& payload = std::get<Json>(request);
  const auto claimed = payload.find("UserId");
  // The id must be a JSON integer equal to the link's account: for account 42, 42 passes while
  // "42" as text gets 401.
  if (claimed == payload.end() || !claimed->is_number_integer() || claimed->get<std::int64_t>() != *userId) {
    return Refuse(link, name, ack, 401, "Unauthenticated request");
  }

  if (name == EventName::LOGIN) return session_.Login(link, *userId, ack);
  if (name == EventName::GET_PROFILE) return session_.GetProfile(link, *userId, ack);
  // For session events share may be the end iterator; they have returned by now, so it is valid
  // here.
  share->second->OnEvent(link, name, args, std::move(ack));
}

void SocketRouter::OnDisconnect(LinkId link) {
  for (SocketApplication* share : shares_) share->OnDisconnect(link);
  // Read before Unbind, which erases it. With links 3 and 5 on one account, closing 3 leaves 5 and
  // nothing is forgotten; closing 5 then empties the list and ForgetUser runs.
  const auto userId = links_.UserOf(link);
  links_.Unbind(link);
  if (userId && links_.LinksOf(*userId).empty()) session_.ForgetUser(*userId);
}

}  // namespace tarvolo::server
