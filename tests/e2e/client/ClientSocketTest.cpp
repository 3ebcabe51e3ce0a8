// The socket session of the client core through the Qt WebSocket adapter to the reference server: the session
// login on "connect", a free-chip room, the server going away and coming back, and a revoked token.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/model/RecordDecoding.h"
#include "client/core/net/EnvelopeOperations.h"
#include "client/core/net/MigretionMethodClass.h"
#include "client/core/net/socketio/SocketIoClient.h"
#include "tests/e2e/client/LoopbackSession.h"

namespace tarvolo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ClientOverSocket : public LoopbackSession {
 protected:
  void SetUp() override {
    LoopbackSession::SetUp();
    if (HasFatalFailure()) return;
    general->SetSessionLoginHandler([this](const Json& reply) { logins.push_back(ReplyEnvelope::Read(reply)); });
  }

  // Signs in over REST and starts the socket session; true once the first LOGIN has been answered.
  bool SignInAndConnect() {
    if (!SignInAsGuest()) return false;
    userId = core->manager().UserId();
    general->StartSocket();
    return RunUntil([this] { return logins.size() == 1; });
  }

  // Signs the stored token out over REST behind the session's back; the client keeps it.
  bool RevokeTheStoredToken() {
    Json request = Json::object();
    request["AccessToken"] = core->manager().AccessToken();
    request["DeviceId"] = core->manager().DeviceId();
    return Call("auth/logout", std::move(request)).has_value();
  }

  Json WithUser(Json fields) const {
    Json request = Json::object();
    request["UserId"] = userId;
    for (const auto& [name, value] : fields.items()) request[name] = value;
    return request;
  }

  std::vector<ReplyEnvelope> logins;
  int userId = 0;
};

TEST_P(ClientOverSocket, ConnectLogsInThenARoomIsJoinedAndLeft) {
  ASSERT_TRUE(SignInAndConnect());
  EXPECT_EQ(logins[0].StatusCode, 200);
  EXPECT_EQ(logins[0].Content.value("UserId", 0), userId);
  EXPECT_EQ(Count("Socket Connected "), 1);
  EXPECT_TRUE(general->socketIo().IsConnected());
  EXPECT_THAT(general->socketIo().sid(), ::testing::Not(IsEmpty()));
  EXPECT_TRUE(general->socketIo().LastPingRoundTrip().has_value()) << "the signal indicator has a round trip to go by";

  const auto room = Request("FREEMIUM_REQUEST_ROOM", WithUser({{"GameMode", 0}}));
  ASSERT_TRUE(room);
  ASSERT_EQ(room->StatusCode, 200) << room->Message;
  const std::string roomId = room->Content.value("RoomId", std::string());
  ASSERT_THAT(roomId, ::testing::Not(IsEmpty()));

  const auto joined = Request("JOIN_ROOM", WithUser({{"RoomId", roomId}}));
  ASSERT_TRUE(joined);
  ASSERT_EQ(joined->StatusCode, 200) << joined->Message;
  const JoinData table = DecodeRecord<JoinData>(joined->Content);
  EXPECT_EQ(table.RoomId, roomId);
  EXPECT_TRUE(std::any_of(table.Players.begin(), table.Players.end(),
                          [this](const Player& seat) { return seat.UserId == userId; }))
      << joined->Content.dump();

  const auto left = Request("LEAVE_ROOM", WithUser({{"RoomId", roomId}}));
  ASSERT_TRUE(left);
  EXPECT_EQ(left->StatusCode, 200) << left->Message;
  EXPECT_THAT(Toasts(), IsEmpty());
}

TEST_P(ClientOverSocket, ServerGoingAwayAndComingBackGivesANewConnectAndLogin) {
  ASSERT_TRUE(SignInAndConnect());
  ASSERT_EQ(logins[0].StatusCode, 200);

  const std::uint16_t samePort = port;
  StopServer();
  ASSERT_TRUE(RunUntil([this] { return Count("Socket DisConnected ") == 1; })) << "no disconnect was seen";
  EXPECT_FALSE(general->socketIo().IsConnected());
  // Attempts against the closed port fail until the server is back.
  RunFor(std::chrono::milliseconds(1500));
  EXPECT_THAT(logins, SizeIs(1));
  EXPECT_TRUE(ViewShown("networkError")) << "the failed attempts show the network-error view";

  // A request made while the server is away waits for the next connection.
  std::optional<ReplyEnvelope> queued;
  general->EmitSocketEvent("GET_PROFILE", WithUser({}),
                           [&queued](const Json& reply) { queued = ReplyEnvelope::Read(reply); });

  StartServer(samePort);
  ASSERT_TRUE(server) << "the server did not start again on port " << samePort;
  ASSERT_TRUE(RunUntil([this] { return logins.size() == 2; })) << "no login after the reconnection";
  ASSERT_TRUE(RunUntil([&queued] { return queued.has_value(); })) << "the waiting request was lost";
  EXPECT_EQ(queued->StatusCode, 200) << queued->Message;
  EXPECT_EQ(logins[1].StatusCode, 200) << logins[1].Message;
  EXPECT_EQ(logins[1].Content.value("UserId", 0), userId);
  EXPECT_EQ(Count("Socket Connected "), 2);
  EXPECT_FALSE(core->manager().socketError) << "the new connection clears the socket error";
  RunFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(ViewShown("networkError"));

  const auto profile = Request("GET_PROFILE", WithUser({}));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->StatusCode, 200) << "the account and its token outlived the restart";
  EXPECT_THAT(Toasts(), IsEmpty());
}

// The token is revoked behind the client's back: the LOGIN on "connect" is answered 401, which shows its one
// toast and runs one logout flow; the flow's own "auth/logout" is refused for the same token and ends on the
// login screen with the stored user reset.
TEST_P(ClientOverSocket, RevokedTokenGivesOneToastAndTheLogoutFlow) {
  ASSERT_TRUE(SignInAsGuest());
  userId = core->manager().UserId();
  ASSERT_TRUE(RevokeTheStoredToken());
  const int logoutSendsBefore = Sends("auth/logout");

  general->StartSocket();
  ASSERT_TRUE(RunUntil([this] { return core->scenes().ActiveSceneName() == "LoginScene"; }))
      << "the logout flow did not end on the login screen";
  // Long enough for a second logout flow, had one been started, to send its call.
  RunFor(std::chrono::milliseconds(700));

  EXPECT_THAT(logins, IsEmpty()) << "a 401 never reaches the session login";
  EXPECT_EQ(Sends("auth/logout") - logoutSendsBefore, 1) << "one logout flow";
  EXPECT_THAT(Toasts(), ElementsAre("Unauthenticated request", "Unauthenticated request"));
  const auto ack = std::find_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& line) { return line.starts_with("Client Emit LOGIN Responce"); });
  ASSERT_NE(ack, log.lines.end());
  const auto lastLogoutSend = std::find_if(log.lines.rbegin(), log.lines.rend(), [](const std::string& line) {
    return line.starts_with("API : auth/logout\nURL : ");
  });
  EXPECT_EQ(std::count_if(ack, lastLogoutSend.base(),
                          [](const std::string& line) { return line.starts_with("Toast : "); }),
            1)
      << "the acknowledgement's own toast, before the logout flow's call";
  EXPECT_FALSE(core->manager().isLogin());
  EXPECT_EQ(core->manager().UserId(), -1);
  EXPECT_FALSE(core->views().IsLoadingViewOn());
}

// After that logout the player signs in again: the login screen's after-login step starts the socket session
// when it is not connected, and the new session logs in with the new token.
TEST_P(ClientOverSocket, SigningInAgainAfterARevokedTokenLogsTheNewSessionIn) {
  ASSERT_TRUE(SignInAsGuest());
  ASSERT_TRUE(RevokeTheStoredToken());
  general->StartSocket();
  ASSERT_TRUE(RunUntil([this] { return core->scenes().ActiveSceneName() == "LoginScene"; }));
  EXPECT_FALSE(general->socketIo().IsConnected()) << "the signed-out session keeps no link";

  ASSERT_TRUE(SignInAsGuest());
  userId = core->manager().UserId();
  if (!general->socketIo().IsConnected()) general->StartSocket();
  ASSERT_TRUE(RunUntil([this] { return logins.size() == 1; })) << "the new session never logged in";
  EXPECT_EQ(logins[0].StatusCode, 200) << logins[0].Message;
  EXPECT_EQ(logins[0].Content.value("UserId", 0), userId);
}

// The same account logs in on a second link: the server pushes "ON_UNAUTHORISED_LOGIN" to this one, whose
// message shows for 5 s; the socket stops and the logout flow ends on the login screen.
TEST_P(ClientOverSocket, LoginOnAnotherLinkForcesThisOneOut) {
  ASSERT_TRUE(SignInAndConnect());
  ASSERT_EQ(logins[0].StatusCode, 200);

  qt::QtWebSocket otherSocket;
  SocketIoClientOptions options;
  options.serverUrl = "ws://127.0.0.1:" + std::to_string(port);
  options.auth = [token = core->manager().AccessToken()] { return Json{{"token", token}}; };
  SocketIoClient other(core->runtime(), otherSocket, std::move(options), [](std::string_view) {});
  other.Connect();
  ASSERT_TRUE(RunUntil([&] { return other.IsConnected(); }));
  const Json login = WithUser({{"DeviceId", "another-device"}, {"NotificationId", "_NotificationID_"},
                               {"AppVersion", "0.1.0"}});
  bool answered = false;
  other.Emit("LOGIN",
             Json::array({MigretionMethodClass::ToMemberTexts(core->envelope().EncryptEventSendJson(login))}),
             [&](const Json&) { answered = true; });

  ASSERT_TRUE(RunUntil([this] { return core->scenes().ActiveSceneName() == "LoginScene"; }))
      << "the forced logout did not end on the login screen";
  EXPECT_TRUE(answered);
  EXPECT_THAT(Toasts(), ElementsAre("Already logged in on another device"));
  EXPECT_FALSE(general->socketIo().connected());
  EXPECT_EQ(general->socketIo().msHandlerCount(), 0u);
  EXPECT_THAT(logins, SizeIs(1));
  EXPECT_EQ(core->manager().UserId(), -1);
  other.Close();
}

// A table that fills with bots after a second, and the table pushes as the handlers see them, unwrapped.
class ClientAtATable : public ClientOverSocket {
 protected:
  void SetUp() override {
    tableWaitSeconds = 1;
    ClientOverSocket::SetUp();
    if (HasFatalFailure()) return;
    general->AddSocketRegistrar([this](MSSocketIOComponent& io) {
      io.On("ON_GAME_STATUS_CHANGE", MakeSocketHandler([this](const SocketEvent& event) {
              statusPushes.push_back(core->envelope().DecryptEventResponceJson(event.data));
            }));
    });
  }

  std::vector<Json> statusPushes;
};

TEST_P(ClientAtATable, StatusPushesArriveAsPayloadObjectsWithTheBotsSeated) {
  ASSERT_TRUE(SignInAndConnect());
  const auto room = Request("FREEMIUM_REQUEST_ROOM", WithUser({{"GameMode", 0}}));
  ASSERT_TRUE(room && room->StatusCode == 200);
  const std::string roomId = room->Content.value("RoomId", std::string());
  const auto joined = Request("JOIN_ROOM", WithUser({{"RoomId", roomId}}));
  ASSERT_TRUE(joined && joined->StatusCode == 200);

  const auto withBots = [this] {
    return std::any_of(statusPushes.begin(), statusPushes.end(), [](const Json& push) {
      return DecodeRecord<JoinData>(push).Players.size() >= 2;
    });
  };
  ASSERT_TRUE(RunUntil(withBots)) << statusPushes.size() << " status pushes";
  for (const Json& push : statusPushes) {
    ASSERT_TRUE(push.is_object()) << push.dump();
    EXPECT_EQ(push.value("RoomId", std::string()), roomId);
    const JoinData table = DecodeRecord<JoinData>(push);
    EXPECT_TRUE(std::any_of(table.Players.begin(), table.Players.end(),
                            [this](const Player& seat) { return seat.UserId == userId; }));
  }

  const auto left = Request("LEAVE_ROOM", WithUser({{"RoomId", roomId}}));
  ASSERT_TRUE(left);
  EXPECT_EQ(left->StatusCode, 200) << left->Message;
}

INSTANTIATE_TEST_SUITE_P(ServerEntries, ClientAtATable, ::testing::Values(EntryKind::Encrypted, EntryKind::Plain),
                         EntryKindName);

INSTANTIATE_TEST_SUITE_P(ServerEntries, ClientOverSocket, ::testing::Values(EntryKind::Encrypted, EntryKind::Plain),
                         EntryKindName);

}  // namespace
}  // namespace tarvolo::testing
