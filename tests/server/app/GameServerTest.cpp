/*
 * Runs a real GameServer on a loopback port over a temporary data folder and talks to it as a
 * client does, with form posts over HTTP and Socket.IO frames over a WebSocket. A guest registered
 * by REST yields the access token and user id that the socket requests then carry. The fixture
 * holds the configuration, the folder and the collected log, so a test can stop the server, alter
 * the stored data and start another over the same folder. Payloads stay unencrypted, which lets
 * replies be read as plain JSON.
 */
#include "server/app/GameServer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>

#include "common/protocol/JsonText.h"
#include "common/text/PercentCoding.h"
#include "tests/server/store/TempFolder.h"
#include "tests/server/transport/LoopbackClient.h"

namespace tarvolo::server {
namespace {

using Json = nlohmann::ordered_json;

class GameServerTest : public ::testing::Test {
 protected:
  GameServerTest() {
    config.cipherPassphrase = "test passphrase";
    config.apiKey = "1234567890";
    config.encryptPayloads = false;
    // Port 0 lets the system pick a free port, so requests must take the real one from
    // server->Port().
    config.port = 0;
  }

  void StartServer() {
    auto started = StartLoopbackServer(config, folder.Path() / "data", [this](std::string_view line) {
      // The sink appends under logMutex, so a test may read the log while the server still runs,
      // provided it takes the same lock.
      std::lock_guard lock(logMutex);
      log.emplace_back(line);
    });
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameServer>>(started)) << std::get<std::string>(started);
    server = std::move(std::get<std::unique_ptr<GameServer>>(started));
  }

  // Posts over a real connection as the client does, and returns the plain reply envelope.
  Json Post(const std::string& path, const Json& payload) {
    // The JSON is percent-encoded because a bare & or + inside it would change how the form body
    // is read. Content-Length below counts this encoded text.
    const std::string body = "Data=" + PercentEncode(PrintJsonText(payload));
    const std::string request = "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAPIKEY: " + config.apiKey +
                                "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    const auto responses = testing::ExchangeHttp(server->Port(), request);
    if (responses.empty()) return Json::object();
    return Json::parse(responses[0].body)["Data"];
  }

  Json RegisterGuest() {
    const Json reply = Post("auth/register", {{"LoginType", 0}, {"Name", "Guest123456"}, {"ProfileImageType", 0},
                                              {"ProfileImage", 3}, {"DeviceType", 0}, {"DeviceId", "Pixel_1"},
                                              {"NotificationId", "_NotificationID_"}, {"AppVersion", "0.1.0"},
                                              {"GuestId", "Pixel_1"}});
    EXPECT_EQ(reply["StatusCode"], 200) << reply.dump();
    return reply["Content"];
  }

  // Emits the request with the acknowledgement id and returns the reply envelope, skipping pushed events.
  static Json Ask(testing::WebSocketTestClient& socket, int id, const std::string& event, const Json& request) {
    // 4 is an Engine.IO message, 2 a Socket.IO event, and the id follows: id 1 gives
    // 421["LOGIN",{"Data":"..."}]. The request's Data is JSON text inside JSON, while the reply's
    // Data is read as an object.
    const std::string frame = "42" + std::to_string(id) +
                              PrintJsonText(Json::array({event, Json{{"Data", PrintJsonText(request)}}}));
    if (!socket.SendText(frame)) return Json::object();
    // The match is by prefix alone, and 431 also begins 4310, so the ids on one socket should stay
    // single digits as they are here.
    const std::string ackPrefix = "43" + std::to_string(id);
    // Pushed events may arrive before the acknowledgement. The bound of 50 frames ends the test
    // with a failure if events keep coming without one.
    for (int frames = 0; frames < 50; ++frames) {
      const std::string text = socket.ReadText();
      if (text.empty()) break;
      if (text.rfind(ackPrefix, 0) == 0) return Json::parse(text.substr(ackPrefix.size()))[0]["Data"];
    }
    ADD_FAILURE() << "no acknowledgement for " << event;
    return Json::object();
  }

  testing::TempFolder folder;
  ServerConfig config;
  std::mutex logMutex;
  std::vector<std::string> log;
  // Declared last and so destroyed first: the server's log sink uses logMutex and log, and its
  // data lies in folder, all of which must outlive it.
  std::unique_ptr<GameServer> server;
};

TEST_F(GameServerTest, APlayerSignsUpByRestAndLogsInOnTheSocket) {
  StartServer();
  const Json user = RegisterGuest();
  const std::string token = user["AccessToken"];

  testing::WebSocketTestClient socket;
  const std::string connected = socket.Open(server->Port(), "40" + PrintJsonText(Json{{"token", token}}));
  ASSERT_EQ(connected.rfind("40{\"sid\":", 0), 0u) << connected;
  const Json login{{"UserId", user["UserId"]}, {"DeviceId", "Pixel_1"}, {"NotificationId", "_NotificationID_"},
                   {"AppVersion", "0.1.0"}};
  // Written out by hand with id 0, and unlike Ask it expects the acknowledgement as the very next
  // frame.
  ASSERT_TRUE(socket.SendText("420" + PrintJsonText(Json::array({"LOGIN", Json{{"Data", PrintJsonText(login)}}}))));
  const std::string ack = socket.ReadText();
  ASSERT_EQ(ack.rfind("430", 0), 0u) << ack;
  const Json reply = Json::parse(ack.substr(3))[0]["Data"];
  EXPECT_EQ(reply["StatusCode"], 200);
  EXPECT_EQ(reply["Content"]["UserId"], user["UserId"]);

  // The logout goes over REST while the socket stays open; the next event on that same connection
  // must be answered with 401, so an earlier LOGIN is not enough.
  EXPECT_EQ(Post("auth/logout", {{"AccessToken", token}, {"DeviceId", "Pixel_1"}})["StatusCode"], 200);
  ASSERT_TRUE(socket.SendText("421" + PrintJsonText(Json::array({"GET_PROFILE", Json{{"Data", PrintJsonText(login)}}}))));
  const std::string afterLogout = socket.ReadText();
  EXPECT_NE(afterLogout.find("\"StatusCode\":401"), std::string::npos) << afterLogout;

  std::lock_guard lock(logMutex);
  // An empty log would let the loop below pass without checking a line.
  ASSERT_FALSE(log.empty());
  for (const std::string& line : log) {
    EXPECT_EQ(line.find(token), std::string::npos) << "the access token in: " << line;
    EXPECT_EQ(line.find(config.cipherPassphrase), std::string::npos) << line;
    EXPECT_EQ(line.find(config.apiKey), std::string::npos) << line;
  }
}

TEST_F(GameServerTest, ASeatedPlayerWhoComesBackIsSentBackToTheTable) {
  StartServer();
  const Json user = RegisterGuest();
  const Json self{{"UserId", user["UserId"]}, {"DeviceId", "Pixel_1"}};
  Json requestRoom = self;
  requestRoom["GameMode"] = 0;

  testing::WebSocketTestClient first;
  first.Open(server->Port(), "40" + PrintJsonText(Json{{"token", user["AccessToken"]}}));
  ASSERT_EQ(Ask(first, 0, "LOGIN", self)["StatusCode"], 200);
  const Json room = Ask(first, 1, "FREEMIUM_REQUEST_ROOM", requestRoom);
  ASSERT_EQ(room["StatusCode"], 200) << room.dump();
  Json join = self;
  join["RoomId"] = room["Content"]["RoomId"];
  ASSERT_EQ(Ask(first, 2, "JOIN_ROOM", join)["StatusCode"], 200);

  // The same account connects again while the first socket is still open and seated. Its login
  // must name the room joined above, and the first socket must be told that it was signed out.
  testing::WebSocketTestClient second;
  second.Open(server->Port(), "40" + PrintJsonText(Json{{"token", user["AccessToken"]}}));
  const Json login = Ask(second, 0, "LOGIN", self);
  ASSERT_EQ(login["StatusCode"], 200);
  EXPECT_EQ(login["Content"]["UnfinishedGameRoom"]["RoomId"], room["Content"]["RoomId"]);

  bool signedOut = false;
  // Events pushed since the join may be queued ahead of the notice, so frames are read until it
  // turns up, the read comes back empty or 50 have passed.
  for (int frames = 0; frames < 50 && !signedOut; ++frames) {
    const std::string text = first.ReadText();
    if (text.empty()) break;
    signedOut = text.find("ON_UNAUTHORISED_LOGIN") != std::string::npos;
  }
  EXPECT_TRUE(signedOut);
}

TEST_F(GameServerTest, ARestartLosesNoBalance) {
  StartServer();
  const Json user = RegisterGuest();
  const int userId = user["UserId"];
  // The debit goes straight to the store, so the expected balance is the starting VCoins less
  // exactly 1234. Stop and reset come before the second start, so that two servers never share the
  // folder.
  server->Store().Chips().Debit(userId, Currency::VCoins, 1234, "boot Tv3_1");
  server->Stop();
  server.reset();

  StartServer();
  // The token issued before the restart is used again, so the session must have survived along
  // with the balance.
  const Json profile = Post("users/profile", {{"AccessToken", user["AccessToken"]}, {"DeviceId", "Pixel_1"}});
  ASSERT_EQ(profile["StatusCode"], 200);
  EXPECT_EQ(profile["Content"]["VCoins"], config.accounts.newAccountVCoins - 1234);
}

TEST_F(GameServerTest, AStoreFailureIsWrittenToTheServersOwnLog) {
  StartServer();
  server->Stop();
  server.reset();
  // A sign-up's insert now fails in SQLite itself, as a damaged file would.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.Path() / "data" / "tarvolo.db").c_str(), &db), SQLITE_OK);
  // SQLite accepts a trigger whose body names a table that does not exist and fails only when it
  // fires. The server therefore starts normally, and the first insert into accounts breaks.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER broken BEFORE INSERT ON accounts BEGIN DELETE FROM missing; END;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  StartServer();
  const Json reply = Post("auth/register", {{"LoginType", 0}, {"Name", "Guest123456"}, {"ProfileImageType", 0},
                                            {"ProfileImage", 3}, {"DeviceType", 0}, {"DeviceId", "Pixel_1"},
                                            {"NotificationId", "_NotificationID_"}, {"AppVersion", "0.1.0"},
                                            {"GuestId", "Pixel_1"}});
  EXPECT_NE(reply["StatusCode"], 200);
  std::lock_guard lock(logMutex);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    // The line must carry SQLite's own message, not just a general note that storing failed.
    return line.rfind("store: ", 0) == 0 && line.find("no such table: main.missing") != std::string::npos;
  })) << ::testing::PrintToString(log);
}

TEST_F(GameServerTest, AnUnusableDataFolderIsReported) {
  // A regular file in the folder's place makes the start fail whatever rights the test runs with,
  // which removing permissions would not do for root.
  std::ofstream(folder.Path() / "data") << "a file where the folder should be";
  auto started = StartLoopbackServer(config, folder.Path() / "data", {});
  ASSERT_TRUE(std::holds_alternative<std::string>(started));
}

}  // namespace
}  // namespace tarvolo::server
