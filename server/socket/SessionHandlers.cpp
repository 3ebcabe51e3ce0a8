/*
 * Ties a socket link to an account by its token and answers with the account's user record.
 * Connect binds the link, and the store's revocation callback later marks the account's links
 * through the shared directory. Login and GetProfile both load the account afresh and answer from
 * a reply kept per account; Login also unbinds the account's other links and tells them why. The
 * callback holds this object, so the store must outlive it.
 */
#include "server/socket/SessionHandlers.h"

#include <fmt/core.h>

#include "common/wire/EventName.h"
#include "server/rest/UserRecord.h"
#include "server/socket/SocketEnvelope.h"

namespace tarvolo::server {

using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kUnauthenticated = "Unauthenticated request";
constexpr const char* kSignedInElsewhere = "Already logged in on another device";
}  // namespace

SessionHandlers::SessionHandlers(const ServerConfig& config, ServerStore& store, LinkDirectory& links,
                                 UnfinishedGames& games, const PayloadCipher* cipher, ServerLog log)
    : config_(config), store_(store), links_(links), games_(&games), cipher_(cipher), log_(std::move(log)) {
  // A link is checked against its token once, at CONNECT; from then on the store tells of every token that
  // stops being live, so a revoked token stops working without a token lookup per request.
  store_.Tokens().OnRevoked([this](int userId) { links_.RevokeUser(userId); });
}

// The callback captures this, so it is cleared before the object goes; a later revocation would
// otherwise call into freed memory.
SessionHandlers::~SessionHandlers() { store_.Tokens().OnRevoked(nullptr); }

void SessionHandlers::Connect(LinkId link, const Json& auth) {
  // Only an object is searched. For other kinds end() merely fills the variable, and the next test
  // returns before it is dereferenced.
  const auto token = auth.is_object() ? auth.find("token") : auth.end();
  if (!auth.is_object() || token == auth.end() || !token->is_string()) {
    if (log_) log_(fmt::format("session: link {} connected without a token", link));
    return;
  }
  const std::string& text = token->get_ref<const std::string&>();
  if (const auto userId = store_.Tokens().UserFor(text)) {
    links_.Bind(link, *userId);
    if (log_) log_(fmt::format("session: link {} speaks for user {}", link, *userId));
  } else if (log_) {
    log_(fmt::format("session: link {} connected with a token that is not live", link));
  }
}

Json SessionHandlers::SessionRecord(const Account& account, const Balances& balances,
                                    const std::optional<UnfinishedGame>& game) const {
  Json record = BuildUserRecord(account, balances);
  if (game) {
    Json unfinished = Json::object();
    // Optional parts are written only when present, so the client sees a missing key rather than a
    // null or empty value.
    if (game->sideShowRequesterUserId) unfinished["SideShow"] = {{"RequesterUserId", *game->sideShowRequesterUserId}};
    if (!game->tourneyId.empty()) unfinished["TourneyId"] = game->tourneyId;
    if (!game->roomId.empty()) unfinished["RoomId"] = game->roomId;
    record["UnfinishedGameRoom"] = std::move(unfinished);
  }
  return record;
}

const WrittenArguments& SessionHandlers::ProfileArguments(const Account& account) {
  const Balances balances = store_.Chips().AllBalances(account.userId);
  auto game = games_->Find(account.userId);
  // The first request of an account creates an empty entry here; its unset arguments force the
  // build below.
  auto& kept = profileReplies_[account.userId];
  // Balances and game are read on each call and compared by value, so a change in either is
  // noticed without anyone having to invalidate the entry.
  if (!kept.arguments || kept.account != account || kept.balances != balances || kept.game != game) {
    kept.arguments.emplace(AckArguments(Ok("Success", SessionRecord(account, balances, game)), cipher_));
    kept.account = account;
    kept.balances = balances;
    kept.game = std::move(game);
  }
  // The reference points into the map entry and is good until ForgetUser erases it, so use it at
  // once.
  return *kept.arguments;
}

void SessionHandlers::SignOutOtherLinks(LinkId link, int userId) {
  for (LinkId other : links_.LinksOf(userId)) {
    if (other == link) continue;
    // Unbound before the push, so the other link no longer speaks for the account by the time it
    // is told. The loop runs over a copy of the links.
    links_.Unbind(other);
    if (sender_ != nullptr) {
      sender_->Emit(other, std::string(EventName::ON_UNAUTHORISED_LOGIN),
                    PushArguments(Json{{"Message", kSignedInElsewhere}}, cipher_));
    }
    if (log_) log_(fmt::format("session: user {} signed in on link {}; link {} signed out", userId, link, other));
  }
}

std::vector<SocketRoute> SessionHandlers::Routes() {
  return {
      {EventName::LOGIN, [this](const SocketRequest& request) { Login(request); }},
      {EventName::GET_PROFILE, [this](const SocketRequest& request) { GetProfile(request); }},
  };
}

void SessionHandlers::Login(const SocketRequest& request) {
  const auto account = store_.Accounts().FindById(request.userId);
  if (!account) {
    // The token was live but its account is gone, so the link is let go and later requests on it
    // get 401 from the router.
    links_.Unbind(request.link);
    return request.ack(Failure(401, kUnauthenticated));
  }
  // Tested before the other links are signed out: a login refused for maintenance leaves them
  // bound.
  if (config_.maintenance.enabled) return request.ack(Failure(503, config_.maintenance.message));
  SignOutOtherLinks(request.link, request.userId);
  request.ack(ProfileArguments(*account));
}

void SessionHandlers::GetProfile(const SocketRequest& request) {
  const auto account = store_.Accounts().FindById(request.userId);
  if (!account) {
    links_.Unbind(request.link);
    return request.ack(Failure(401, kUnauthenticated));
  }
  request.ack(ProfileArguments(*account));
}

}  // namespace tarvolo::server
