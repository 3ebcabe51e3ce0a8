/*
 * Sends hand-made frames through the router over a real store and checks who may speak on which
 * link. A test binds a link by connecting with a token, sends a wrapped request and reads the
 * acknowledgement, which has to arrive before the call returns. Pushes to links, routed events and
 * unfinished games go through small doubles that record or can be set. Accounts, chips and tokens
 * belong to the store, so a test revokes or ages a token there and then looks for the effect at
 * the router. Time for the store is a field of the fixture that moves only when a test moves it.
 */
#include "server/socket/SocketRouter.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/wire/Envelope.h"
#include "server/socket/SocketEnvelope.h"
#include "server/socket/SocketRequest.h"
#include "tests/server/store/TempFolder.h"

namespace tarvolo::server {
namespace {

// One push as it was emitted: args is still the argument array with the envelope inside, so a test
// has to unwrap args[0] before reading it.
struct Pushed {
  LinkId link;
  std::string name;
  Json args;
};

// Keeps the pushes in the order they were emitted. Disconnect leaves no trace, so a test here
// cannot tell whether a link was closed.
class RecordingSender final : public LinkSender {
 public:
  void Emit(LinkId link, const std::string& name, const Json& args) override { pushed.push_back({link, name, args}); }
  void Disconnect(LinkId) override {}
  std::vector<Pushed> pushed;
};

// Answers with the one game a test has set, and only for seatedUser. The value -1 stands for
// nobody seated; a test sets it again to end the game. The game is returned as a copy, so a change
// to it shows only at the next Find.
class FixedGames final : public UnfinishedGames {
 public:
  std::optional<UnfinishedGame> Find(int userId) override {
    if (userId == seatedUser) return game;
    return std::nullopt;
  }
  int seatedUser = -1;
  UnfinishedGame game;
};

// Plays the part of a share with one route of its own. It notes what the router handed over, so
// that a test can tell whether the handler ran at all and with which account.
class RecordingShare final {
 public:
  // The handler captures this, so the share has to stay in place as long as the router may
  // dispatch to it. It acknowledges with arguments already written, which must reach the client
  // without another envelope around them.
  std::vector<SocketRoute> Routes() {
    return {{"JOIN_ROOM", [this](const SocketRequest& request) {
               events.emplace_back(request.event);
               userAtEvent = request.userId;
               deviceAtEvent = request.payload.value("DeviceId", "");
               request.ack(WrittenArguments(Json::array({"table answer"})));
             }}};
  }
  // Looks the user up at the moment of the call. That gives an account only if the router reports
  // the disconnect before it unbinds the link. The directory pointer must be set by then, which
  // the fixture's constructor does.
  void LinkGone(LinkId link) { userAtDisconnect = directory->UserOf(link); }
  LinkDirectory* directory = nullptr;
  std::vector<std::string> events;
  std::optional<int> userAtEvent;
  std::string deviceAtEvent;
  std::optional<int> userAtDisconnect;
};

class SocketRouterTest : public ::testing::Test {
 protected:
  // Runs after the member initialisers, so the store, session and router exist already and are
  // only filled and joined here. The token is issued for Pixel_1, the device that the requests
  // below name.
  SocketRouterTest() {
    config.cipherPassphrase = "test passphrase";
    config.apiKey = "1234567890";
    NewAccount fresh;
    fresh.loginType = LoginType::MobileOtp;
    fresh.name = "PlayerM123456";
    fresh.mobile = "9876543210";
    user = store->Accounts().Create(fresh)->userId;
    store->Chips().Credit(user, Currency::VCoins, 10000, "signup");
    token = store->Tokens().Issue(user, "Pixel_1").value();
    session.SetSender(&sender);
    share.directory = &links;
    router.AddRoutes(share.Routes());
    router.OnLinkGone([this](LinkId link) { share.LinkGone(link); });
  }

  // Sends the event as a plain client does and returns the unwrapped acknowledgement.
  Json Send(LinkId link, const std::string& name, const Json& request) {
    return SendArgs(link, name, Json::array({WrapSocketPayload(request, nullptr)}));
  }
  // Takes raw arguments so that malformed frames can be sent too. The callback writes to a local
  // variable, so the router must answer before OnEvent returns. An answer without an envelope
  // comes back as it is, and no answer at all comes back as null, which matches no expected
  // status.
  Json SendArgs(LinkId link, const std::string& name, const Json& args) {
    Json answer;
    router.OnEvent(link, name, args, [&](const Json& reply) { answer = reply; });
    if (!answer.is_array() || answer.empty() || !answer[0].is_object()) return answer;
    return std::get<Json>(UnwrapSocketPayload(answer[0], nullptr));
  }
  Json Request(int userId) { return Json{{"UserId", userId}, {"DeviceId", "Pixel_1"}}; }
  Json LoginRequest(int userId) {
    return Json{{"UserId", userId}, {"DeviceId", "Pixel_1"}, {"NotificationId", "_NotificationID_"},
                {"AppVersion", "0.1.0"}};
  }

  // The order of the members matters. The folder comes first and so is removed last, after the
  // store has closed its file; now, config, store, links and games come before the objects built
  // with them.
  testing::TempFolder folder;
  ServerConfig config;
  // A fixed moment instead of the real time, so that a token's age can be set to the minute.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + std::chrono::hours(500000);
  // Tokens live for 30 days without use. The clock is a lambda that reads now at each call, so
  // adding to the field ages the tokens without reopening the store.
  std::unique_ptr<ServerStore> store = std::move(std::get<std::unique_ptr<ServerStore>>(
      ServerStore::Open(folder.Path() / "session.db", StoreOptions{std::chrono::hours(24 * 30), [this] { return now; }})));
  int user = 0;
  std::string token;
  LinkDirectory links;
  FixedGames games;
  RecordingSender sender;
  std::vector<std::string> log;
  SessionHandlers session{config, *store, links, games, nullptr, [this](std::string_view l) { log.emplace_back(l); }};
  SocketRouter router{session, links, nullptr, [this](std::string_view l) { log.emplace_back(l); }};
  RecordingShare share;
};

TEST_F(SocketRouterTest, ALinkBoundByItsTokenLogsInWithTheUserRecord) {
  EXPECT_EQ(router.OnConnect(1, Json{{"token", token}}), std::nullopt);
  const Json reply = Send(1, "LOGIN", LoginRequest(user));
  ASSERT_EQ(reply["StatusCode"], 200);
  EXPECT_EQ(reply["Content"]["UserId"], user);
  EXPECT_EQ(reply["Content"]["VCoins"], 10000);
  // Without an unfinished game the key is missing altogether, not present with an empty value.
  EXPECT_FALSE(reply["Content"].contains("UnfinishedGameRoom"));
  EXPECT_EQ(Send(1, "GET_PROFILE", Request(user))["Content"]["Name"], "PlayerM123456");
}

TEST_F(SocketRouterTest, RequestsThatDoNotSpeakForTheLinksAccountGet401) {
  router.OnConnect(1, Json{{"token", token}});
  router.OnConnect(2, Json{{"token", "not-a-token"}});
  router.OnConnect(3, nullptr);
  router.OnConnect(4, Json{{"token", 17}});
  struct Case {
    const char* name;
    LinkId link;
    Json request;
  };
  // The first three cases name the right user on links that never got bound, so only the missing
  // binding can refuse them. The last three arrive on link 1, which is bound, so only the UserId
  // can be at fault: another number, the right number as text, or none.
  const std::vector<Case> cases{
      {"bad token", 2, LoginRequest(user)},   {"no auth", 3, LoginRequest(user)},
      {"token of the wrong kind", 4, LoginRequest(user)},
      {"another user", 1, LoginRequest(user + 1)}, {"UserId as text", 1, Json{{"UserId", std::to_string(user)}}},
      {"no UserId", 1, Json{{"DeviceId", "Pixel_1"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Send(c.link, "LOGIN", c.request)["StatusCode"], 401) << c.name;
    EXPECT_EQ(Send(c.link, "JOIN_ROOM", c.request)["StatusCode"], 401) << c.name;
  }
  // The share saw none of the JOIN_ROOM requests, so the account check comes before the handler
  // and does not merely replace its answer.
  EXPECT_TRUE(share.events.empty());
}

TEST_F(SocketRouterTest, MalformedRequestsAndUnknownEventsGetAClearStatus) {
  router.OnConnect(1, Json{{"token", token}});
  // The four frames fail one step further each: no argument, an argument that is no object, Data
  // that does not parse, and an object without Data. The unknown event after them is well formed
  // and comes from the right account, hence 404 instead of 400 or 401.
  EXPECT_EQ(SendArgs(1, "LOGIN", Json::array())["StatusCode"], 400);
  EXPECT_EQ(SendArgs(1, "LOGIN", Json::array({"bare text"}))["StatusCode"], 400);
  EXPECT_EQ(SendArgs(1, "LOGIN", Json::array({Json{{"Data", "{not json"}}}))["StatusCode"], 400);
  EXPECT_EQ(SendArgs(1, "LOGIN", Json::array({Json{{"Other", 1}}}))["StatusCode"], 400);
  EXPECT_EQ(Send(1, "NO_SUCH_EVENT", Request(user))["StatusCode"], 404);
  router.OnEvent(1, "LOGIN", Json::array(), AckReply{});  // no acknowledgement asked: nothing to answer, no crash
  EXPECT_FALSE(log.empty());
}

TEST_F(SocketRouterTest, ASecondSignInElsewhereSignsTheOldLinkOut) {
  router.OnConnect(1, Json{{"token", token}});
  ASSERT_EQ(Send(1, "LOGIN", LoginRequest(user))["StatusCode"], 200);

  const std::string newToken = store->Tokens().Issue(user, "Galaxy_2").value();
  router.OnConnect(2, Json{{"token", newToken}});
  ASSERT_EQ(Send(2, "LOGIN", LoginRequest(user))["StatusCode"], 200);

  // Exactly one push, so the old link is told once and the new link is not told at all.
  ASSERT_EQ(sender.pushed.size(), 1u);
  EXPECT_EQ(sender.pushed[0].link, 1u);
  EXPECT_EQ(sender.pushed[0].name, "ON_UNAUTHORISED_LOGIN");
  const Json pushed = std::get<Json>(UnwrapSocketPayload(sender.pushed[0].args[0], nullptr));
  EXPECT_EQ(pushed["Message"], "Already logged in on another device");
  EXPECT_EQ(Send(1, "GET_PROFILE", Request(user))["StatusCode"], 401);
  EXPECT_EQ(Send(2, "GET_PROFILE", Request(user))["StatusCode"], 200);
}

TEST_F(SocketRouterTest, ARevokedTokenNoLongerLogsIn) {
  router.OnConnect(1, Json{{"token", token}});
  // The link was bound while the token was still live, so the refusals below come from the
  // revocation and not from a failed connect.
  store->Tokens().Revoke(token);
  EXPECT_EQ(Send(1, "LOGIN", LoginRequest(user))["StatusCode"], 401);
  EXPECT_EQ(Send(1, "JOIN_ROOM", Request(user))["StatusCode"], 401) << "the link was let go";
}

TEST_F(SocketRouterTest, ATokenIdlePastItsLifetimeNoLongerLogsIn) {
  // One minute short of the limit, at 719 h 59 min, the token still works, and its use starts the
  // count anew. The second step adds exactly 720 h to that use, so reaching the limit already
  // counts as expired.
  now += std::chrono::hours(24 * 30) - std::chrono::minutes(1);
  router.OnConnect(1, Json{{"token", token}});
  ASSERT_EQ(Send(1, "LOGIN", LoginRequest(user))["StatusCode"], 200) << "used in time, and renewed";
  now += std::chrono::hours(24 * 30);
  router.OnConnect(2, Json{{"token", token}});
  EXPECT_EQ(Send(2, "LOGIN", LoginRequest(user))["StatusCode"], 401);
  EXPECT_EQ(Send(1, "GET_PROFILE", Request(user))["StatusCode"], 401) << "the expiry let the bound link go too";
}

// The token is looked up only at CONNECT, so every way a token stops being live must stop its links at once,
// before any new LOGIN, for the session events and the shares' events alike.
TEST_F(SocketRouterTest, EveryRevocationStopsTheBoundLinksAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> revoke;
  };
  // Both lambdas work on the fixture's token by reference, so they act on whichever token is
  // current when they run. An ASSERT inside a lambda leaves only the lambda; the checks after
  // revoke() run in any case.
  const std::vector<Case> cases{
      {"sign-out", [&] { ASSERT_TRUE(store->Tokens().Revoke(token)); }},
      {"new sign-in elsewhere", [&] { token = store->Tokens().Issue(user, "Galaxy_2").value(); }},
  };
  for (const auto& c : cases) {
    // Two links share one token. Link 1 is then tried with a session event and link 2 with a
    // share's event, so both paths are covered and both links must have been let go.
    router.OnConnect(1, Json{{"token", token}});
    router.OnConnect(2, Json{{"token", token}});
    ASSERT_EQ(Send(1, "GET_PROFILE", Request(user))["StatusCode"], 200) << c.name;
    c.revoke();
    EXPECT_EQ(Send(1, "GET_PROFILE", Request(user))["StatusCode"], 401) << c.name;
    EXPECT_EQ(Send(2, "JOIN_ROOM", Request(user))["StatusCode"], 401) << c.name;
    EXPECT_EQ(links.UserOf(1), std::nullopt) << c.name;
    // Issues a live token for Pixel_1 again, so the next case starts from the same state as the
    // first. Link 3 is disconnected at the end, because the next case uses that number again.
    token = store->Tokens().Issue(user, "Pixel_1").value();
    router.OnConnect(3, Json{{"token", token}});
    EXPECT_EQ(Send(3, "GET_PROFILE", Request(user))["StatusCode"], 200) << c.name << ": a fresh link works";
    router.OnDisconnect(3);
  }
}

TEST_F(SocketRouterTest, ASeatedPlayerIsToldOfTheUnfinishedGame) {
  games.seatedUser = user;
  games.game = UnfinishedGame{"Tv3_12", "", 42};
  router.OnConnect(1, Json{{"token", token}});
  const Json reply = Send(1, "LOGIN", LoginRequest(user));
  EXPECT_EQ(reply["Content"]["UnfinishedGameRoom"],
            Json::parse(R"({"SideShow":{"RequesterUserId":42},"RoomId":"Tv3_12"})"));
}

// The reply is kept per account between requests; each change to what it shows must reach the next one.
TEST_F(SocketRouterTest, TheProfileFollowsEveryChangeOfBalanceAccountAndGame) {
  router.OnConnect(1, Json{{"token", token}});
  ASSERT_EQ(Send(1, "GET_PROFILE", Request(user))["Content"]["VCoins"], 10000);
  // The request before this one has already produced a reply with 10000, so a stale copy would
  // show here: 10000 - 300 must read 9700.
  store->Chips().Debit(user, Currency::VCoins, 300, "boot Tv3_1");
  EXPECT_EQ(Send(1, "GET_PROFILE", Request(user))["Content"]["VCoins"], 9700);
  store->Chips().Credit(user, Currency::WonRCoins, 5, "pot Tv3_1");
  EXPECT_EQ(Send(1, "LOGIN", LoginRequest(user))["Content"]["WonRCoins"], 5);
  ProfileChange change;
  change.name = "Renamed";
  store->Accounts().UpdateProfile(user, change);
  EXPECT_EQ(Send(1, "GET_PROFILE", Request(user))["Content"]["Name"], "Renamed");
  // This change happens outside the store, so no write to an account or a balance goes with it.
  // The reply has to pick up the game, then its side show, and then its end all the same.
  games.seatedUser = user;
  games.game = UnfinishedGame{"Tv3_12", "", std::nullopt};
  EXPECT_EQ(Send(1, "GET_PROFILE", Request(user))["Content"]["UnfinishedGameRoom"]["RoomId"], "Tv3_12");
  games.game.sideShowRequesterUserId = 42;
  EXPECT_EQ(Send(1, "GET_PROFILE", Request(user))["Content"]["UnfinishedGameRoom"]["SideShow"]["RequesterUserId"], 42);
  games.seatedUser = -1;
  EXPECT_FALSE(Send(1, "GET_PROFILE", Request(user))["Content"].contains("UnfinishedGameRoom"));
}

TEST_F(SocketRouterTest, MaintenanceAnswersTheSessionLoginWith503) {
  // Set after the session was built, so the flag must be read at login and not copied at
  // construction. Token and user are valid, which leaves maintenance as the only reason to refuse.
  config.maintenance.enabled = true;
  router.OnConnect(1, Json{{"token", token}});
  const Json reply = Send(1, "LOGIN", LoginRequest(user));
  EXPECT_EQ(reply["StatusCode"], 503);
  EXPECT_EQ(reply["Message"], config.maintenance.message);
}

TEST_F(SocketRouterTest, SharesGetTheirEventsAfterTheCheckAndHearOfDisconnectsWhileBound) {
  router.OnConnect(1, Json{{"token", token}});
  Json answer;
  router.OnEvent(1, "JOIN_ROOM", Json::array({WrapSocketPayload(Request(user), nullptr)}),
                 [&](const Json& reply) { answer = reply; });
  EXPECT_EQ(share.events, std::vector<std::string>{"JOIN_ROOM"});
  EXPECT_EQ(share.userAtEvent, user);
  EXPECT_EQ(share.deviceAtEvent, "Pixel_1") << "the handler gets the request read out of its envelope";
  EXPECT_EQ(answer, Json::array({"table answer"}));
  router.OnDisconnect(1);
  // The user was still known when the share heard of the disconnect, and the link is unbound right
  // after it. In the opposite order a share could not tell whose link had gone.
  EXPECT_EQ(share.userAtDisconnect, user);
  EXPECT_EQ(links.UserOf(1), std::nullopt);
}

// With a cipher, Data is a string and not an object. The same cipher reads it back, and the
// comparison is on the dumped text, so the order of the keys counts as well as their values.
TEST(SocketReplyTest, AnEncryptedAcknowledgementCarriesCipherText) {
  const PayloadCipher cipher("test passphrase", PayloadCipher::Iv{});
  const Json args = AckArguments(Ok("Success", Json{{"UserId", 7}}), &cipher);
  ASSERT_TRUE(args[0]["Data"].is_string());
  const Json reply = std::get<Json>(UnwrapSocketPayload(args[0], &cipher));
  EXPECT_EQ(reply.dump(), R"({"StatusCode":200,"Message":"Success","Content":{"UserId":7}})");
}

}  // namespace
}  // namespace tarvolo::server
