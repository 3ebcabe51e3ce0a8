// The tables behind the real router and session handlers: requests are checked against the link's account
// first, and the session login tells a player about the game and the side show waiting for them.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/wire/EventName.h"
#include "server/game/ManualScheduler.h"
#include "server/game/SeededRandom.h"
#include "server/socket/SocketRouter.h"
#include "server/socket/TableEventHandlers.h"

namespace tarvolo::server {
namespace {

using namespace std::chrono_literals;

// Throws away whatever the handlers push to links. The test reads acknowledgements only, and those
// come back through the callback given to OnEvent, not through the sender.
class NullSender : public LinkSender {
 public:
  void Emit(LinkId, const std::string&, const Json&) override {}
  void Disconnect(LinkId) override {}
};

class SessionWiringTest : public ::testing::Test {
 protected:
  // Builds from the bottom up, because the tables take the store, the session handlers take both,
  // and the router takes the session handlers. The database has a fixed name, so a file left by an
  // interrupted run is removed first; otherwise its accounts would still be there.
  void SetUp() override {
    file_ = std::filesystem::path(::testing::TempDir()) / "tables-session-wiring.db";
    std::filesystem::remove(file_);
    auto opened = ServerStore::Open(file_);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ServerStore>>(opened));
    store_ = std::move(std::get<std::unique_ptr<ServerStore>>(opened));
    DirectorySettings settings;
    // Without bots the three accounts take seats 0, 1 and 2 in the order they join, which the turn
    // order below relies on.
    settings.botFillTarget = 0;
    tables_ = std::make_unique<TableEventHandlers>(*store_, links_, clock_, random_, nullptr, nullptr, settings);
    tables_->SetSender(&sender_);
    session_ = std::make_unique<SessionHandlers>(config_, *store_, links_, *tables_, nullptr, nullptr);
    session_->SetSender(&sender_);
    router_ = std::make_unique<SocketRouter>(*session_, links_, nullptr, nullptr);
    router_->AddRoutes(tables_->Routes());
  }
  // Takes the objects down in the reverse order, so that none outlives what it refers to, and
  // deletes the file only once the store has let go of it.
  void TearDown() override {
    router_.reset();
    session_.reset();
    tables_.reset();
    store_.reset();
    std::filesystem::remove(file_);
  }

  // A guest with chips, connected on link = user id with a live token.
  int Connect(const std::string& name) {
    NewAccount account;
    account.name = name;
    account.guestId = "device-" + name;
    const int userId = store_->Accounts().Create(account)->userId;
    store_->Chips().Credit(userId, Currency::VCoins, 1000, "test");
    const auto token = store_->Tokens().Issue(userId, "device-" + name);
    router_->OnConnect(static_cast<LinkId>(userId), Json{{"token", *token}});
    return userId;
  }

  // The link and the claimed user are separate arguments so that a test can speak in another
  // account's name. Entries of fields are written last and replace a default of the same key. The
  // reply stays null if no acknowledgement comes, and then no status check passes.
  Json Request(LinkId link, int claimedUser, std::string_view event, Json fields = Json::object()) {
    Json request{{"UserId", claimedUser}, {"DeviceId", "device"}};
    for (auto& [key, value] : fields.items()) request[key] = value;
    Json reply;
    router_->OnEvent(link, std::string(event), Json::array({Json{{"Data", request}}}),
                     [&](const Json& args) { reply = args.at(0).at("Data"); });
    return reply;
  }

  ServerConfig config_;
  ManualScheduler clock_;
  SeededRandom random_{5};
  LinkDirectory links_;
  NullSender sender_;
  std::unique_ptr<ServerStore> store_;
  std::unique_ptr<TableEventHandlers> tables_;
  std::unique_ptr<SessionHandlers> session_;
  std::unique_ptr<SocketRouter> router_;

 private:
  std::filesystem::path file_;
};

TEST_F(SessionWiringTest, LoginNamesTheUnfinishedRoomAndTheWaitingSideShowAndMovesNeedTheLinksAccount) {
  const int a = Connect("A");
  const int b = Connect("B");
  const int c = Connect("C");
  const std::string room = Request(a, a, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 0}})["Content"]["RoomId"];
  for (int user : {a, b, c}) {
    ASSERT_EQ(Request(user, user, EventName::JOIN_ROOM, {{"RoomId", room}})["StatusCode"], 200);
  }
  clock_.AdvanceBy(22s);  // seats 0, 1, 2; the first turn is seat 1's

  const Json chaal{{"RoomId", room}, {"Action", 0}, {"ActionPayload", {{"BetAmount", 10}}}};
  // It is B's turn and the bet is good, so only the mismatch between link and claimed user can
  // refuse this move. The same move is accepted on B's own link next, which shows the refusal used
  // up nothing.
  EXPECT_EQ(Request(c, b, EventName::PLAYER_ACTION, chaal)["StatusCode"], 401) << "another account's move";
  ASSERT_EQ(Request(b, b, EventName::PLAYER_ACTION, chaal)["StatusCode"], 200);
  // B's move has passed the turn to C, whose side show request goes to the player before, B. So
  // B's login must name C as the requester, while A's names the room alone.
  const Json sideShow{{"RoomId", room}, {"Action", 4}, {"ActionPayload", {{"BetAmount", 10}}}};
  ASSERT_EQ(Request(c, c, EventName::PLAYER_ACTION, sideShow)["StatusCode"], 200);

  const Json login = Request(b, b, "LOGIN");
  ASSERT_EQ(login["StatusCode"], 200);
  EXPECT_EQ(login["Content"]["UnfinishedGameRoom"],
            (Json{{"SideShow", {{"RequesterUserId", c}}}, {"RoomId", room}}));
  EXPECT_EQ(Request(a, a, "LOGIN")["Content"]["UnfinishedGameRoom"], (Json{{"RoomId", room}}));
  EXPECT_EQ(Request(999, 999, EventName::JOIN_ROOM, {{"RoomId", room}})["StatusCode"], 401) << "a link never bound";
}

}  // namespace
}  // namespace tarvolo::server
