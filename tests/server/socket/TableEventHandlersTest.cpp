#include "server/socket/TableEventHandlers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/wire/EventName.h"
#include "server/game/ManualScheduler.h"
#include "server/game/SeededRandom.h"
#include "server/socket/MoveRequest.h"

namespace tarvolo::server {
namespace {

using namespace std::chrono_literals;

struct Pushed {
  LinkId link;
  std::string name;
  Json payload;
};

class RecordingSender : public LinkSender {
 public:
  void Emit(LinkId link, const std::string& name, const Json& args) override {
    pushed.push_back({link, name, args.at(0).at("Data")});
  }
  void Disconnect(LinkId) override {}

  std::vector<Json> To(LinkId link, std::string_view name) const {
    std::vector<Json> found;
    for (const Pushed& p : pushed) {
      if (p.link == link && p.name == name) found.push_back(p.payload);
    }
    return found;
  }
  std::vector<Pushed> pushed;
};

struct Answer {
  int statusCode = 0;
  std::string message;
  Json content;
};

class TableEventHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::path(::testing::TempDir()) /
            ("tables-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
    std::filesystem::remove(file_);
    auto opened = ServerStore::Open(file_);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ServerStore>>(opened)) << std::get<std::string>(opened);
    store_ = std::move(std::get<std::unique_ptr<ServerStore>>(opened));
    DirectorySettings settings;
    settings.freemiumTable.bootAmount = 10;
    settings.freemiumTable.maxChaalAmount = 80;
    settings.freemiumTable.maxPotAmount = 1000;
    settings.botFillTarget = 0;  // humans only, so that every chip is the two players'
    handlers_ = std::make_unique<TableEventHandlers>(*store_, links_, clock_, random_, nullptr, nullptr, settings);
    handlers_->SetSender(&sender_);
    for (SocketRoute& route : handlers_->Routes()) routes_[std::string(route.event)] = std::move(route.handler);
  }
  void TearDown() override {
    handlers_.reset();
    store_.reset();
    std::filesystem::remove(file_);
  }

  // A guest account with the chips, bound to link number = its user id.
  int Player(const std::string& name, Chips chips) {
    NewAccount account;
    account.name = name;
    account.guestId = "device-" + name;
    const auto created = store_->Accounts().Create(account);
    EXPECT_TRUE(created);
    if (chips > 0) store_->Chips().Credit(created->userId, Currency::VCoins, chips, "test");
    links_.Bind(static_cast<LinkId>(created->userId), created->userId);
    return created->userId;
  }

  // The request as the router hands it on: read and checked to come from the user's own link.
  Answer Request(int userId, std::string_view event, Json fields = Json::object()) {
    Json request{{"UserId", userId}, {"DeviceId", "device"}};
    for (auto& [key, value] : fields.items()) request[key] = value;
    Answer answer;
    const AckReply reply([&](const Json& args) {
      const Json data = args.at(0).at("Data");
      answer = {data["StatusCode"].get<int>(), data["Message"].get<std::string>(), data["Content"]};
    });
    const auto link = static_cast<LinkId>(userId);
    const Acknowledgement ack(reply, nullptr, log_, link, event);
    routes_.at(std::string(event))(SocketRequest{link, userId, event, request, ack});
    return answer;
  }

  std::string SeatTwo(int first, int second) {
    const Answer room = Request(first, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 0}});
    EXPECT_EQ(room.statusCode, 200) << room.message;
    const std::string roomId = room.content["RoomId"];
    EXPECT_EQ(Request(second, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 0}}).content["RoomId"], roomId);
    EXPECT_EQ(Request(first, EventName::JOIN_ROOM, {{"RoomId", roomId}}).statusCode, 200);
    EXPECT_EQ(Request(second, EventName::JOIN_ROOM, {{"RoomId", roomId}}).statusCode, 200);
    return roomId;
  }

  ManualScheduler clock_;
  SeededRandom random_{42};
  LinkDirectory links_;
  RecordingSender sender_;
  std::unique_ptr<ServerStore> store_;
  std::unique_ptr<TableEventHandlers> handlers_;
  std::map<std::string, std::function<void(const SocketRequest&)>> routes_;
  ServerLog log_;

 private:
  std::filesystem::path file_;
};

TEST_F(TableEventHandlersTest, PlaysARoundOverTheSocketEventsAndSettlesChipsInTheLedger) {
  const int ana = Player("Ana", 1000);
  const int ben = Player("Ben", 1000);
  const std::string roomId = SeatTwo(ana, ben);
  const Answer joined = Request(ana, EventName::JOIN_ROOM, {{"RoomId", roomId}});
  EXPECT_EQ(joined.content["RoomId"], roomId);
  EXPECT_EQ(joined.content["Players"].size(), 2u);
  EXPECT_EQ(handlers_->Find(ana)->roomId, roomId);

  clock_.AdvanceBy(22s);
  const Json start = sender_.To(ana, EventName::ON_GAME_STATUS_CHANGE).back();
  ASSERT_EQ(start["Status"], static_cast<int>(GameStatus::roundstart));
  ASSERT_EQ(sender_.To(ana, EventName::ON_UPDATE_PLAYER_CARDS).size(), 1u);
  for (const Json& player : start["Players"]) {
    EXPECT_EQ(player["Cards"].empty(), player["UserId"] != ana) << "only the own cards travel to a link";
  }

  const int mover = start["TurnSitIndex"] == 1 ? ben : ana;
  const int other = mover == ana ? ben : ana;
  const Answer outOfTurn = Request(other, EventName::PLAYER_ACTION,
                                   {{"RoomId", roomId}, {"Action", 0}, {"ActionPayload", {{"BetAmount", 10}}}});
  EXPECT_EQ(outOfTurn.statusCode, 422);
  EXPECT_EQ(outOfTurn.message, "It is not your turn");
  EXPECT_EQ(Request(mover, EventName::PLAYER_ACTION, {{"RoomId", roomId}, {"Action", 9}}).message, "Unknown action");
  const Answer chaal = Request(mover, EventName::PLAYER_ACTION,
                               {{"RoomId", roomId}, {"Action", 0}, {"ActionPayload", {{"BetAmount", 10}}}});
  EXPECT_EQ(chaal.statusCode, 200) << chaal.message;
  EXPECT_EQ(sender_.To(other, EventName::ON_PLAYER_ACTION).back()["PlayerAction"]["UserId"], mover);

  const Answer left = Request(mover, EventName::LEAVE_ROOM, {{"RoomId", roomId}});
  EXPECT_EQ(left.statusCode, 200);
  EXPECT_EQ(left.content["WonLostAmount"], -20);
  EXPECT_EQ(store_->Chips().Balance(mover, Currency::VCoins), 980);
  EXPECT_EQ(store_->Chips().Balance(other, Currency::VCoins), 1020) << "the last one in took the pot";
  EXPECT_FALSE(handlers_->Find(mover));
  const PlayerStatistics winner = store_->Games().StatisticsFor(other, GameType::Freemium);
  EXPECT_EQ(winner.gamesPlayed, 1);
  EXPECT_EQ(winner.gamesWon, 1);
}

TEST_F(TableEventHandlersTest, RefusesRequestsItCannotServe) {
  const int poor = Player("Poor", 5);
  const int rich = Player("Rich", 1000);
  struct Case {
    int user;
    std::string_view event;
    Json fields;
    int status;
  };
  const std::vector<Case> cases = {
      {rich, EventName::FREEMIUM_REQUEST_ROOM, Json::object(), 422},                   // no variant
      {rich, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 7}}, 422},                // no such variant
      {rich, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 4294967296LL}}, 422},     // past int, not Tv3
      {poor, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 1}}, 422},                // chips below the boot
      {rich, EventName::JOIN_ROOM, {{"RoomId", "Tv3_404"}}, 404},                      // no such room
      {rich, EventName::JOIN_ROOM, Json::object(), 404},                               // no room named
      {rich, EventName::LEAVE_ROOM, {{"RoomId", "Tv3_404"}}, 404},
      {rich, EventName::PLAYER_ACTION, {{"RoomId", "Tv3_404"}, {"Action", 7}}, 404},
      {rich, EventName::SEND_MESSAGE, {{"RoomId", "Tv3_404"}, {"MessagePayload", {{"Text", "hi"}}}}, 404},
  };
  for (const Case& c : cases) {
    const Answer answer = Request(c.user, c.event, c.fields);
    EXPECT_EQ(answer.statusCode, c.status) << c.event << " " << c.fields.dump();
    EXPECT_FALSE(answer.message.empty());
  }
  TableSettings hidden;
  hidden.isPrivate = true;
  const std::string privateRoom = handlers_->Tables().OpenTable(hidden, "PR");
  EXPECT_EQ(Request(rich, EventName::JOIN_ROOM, {{"RoomId", privateRoom}}).statusCode, 403);
  store_->Accounts().SetGameBlocked(rich, true);
  EXPECT_EQ(Request(rich, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 0}}).statusCode, 403);
  EXPECT_EQ(Request(999, EventName::JOIN_ROOM, {{"RoomId", privateRoom}}).statusCode, 401) << "no such account";
}

TEST_F(TableEventHandlersTest, ChatReachesEverySeatedLinkAndAnAbsentPlayerIsStoodUp) {
  const int ana = Player("Ana", 1000);
  const int ben = Player("Ben", 1000);
  const std::string roomId = SeatTwo(ana, ben);
  EXPECT_EQ(Request(ana, EventName::SEND_MESSAGE, {{"RoomId", roomId}, {"MessagePayload", {{"Text", "hi"}}}}).statusCode,
            200);
  for (int user : {ana, ben}) {
    ASSERT_EQ(sender_.To(user, EventName::ON_RECEIVE_MESSAGE).size(), 1u);
    EXPECT_EQ(sender_.To(user, EventName::ON_RECEIVE_MESSAGE)[0]["SenderUserId"], ana);
  }

  handlers_->LinkGone(static_cast<LinkId>(ben));
  links_.Unbind(static_cast<LinkId>(ben));
  clock_.AdvanceBy(TableEventHandlers::kAbsenceLimit - 1ms);
  EXPECT_TRUE(handlers_->Find(ben));
  clock_.AdvanceBy(1ms);
  EXPECT_FALSE(handlers_->Find(ben));
  EXPECT_EQ(sender_.To(ana, EventName::ON_LEAVE_ROOM).back()["UserId"], ben);
}

TEST(MoveRequestTest, ReadsTheActionByNumberOrNameAndItsPayload) {
  const auto exchange = ReadMove(Json{{"Action", "exchangecardwithopencard"},
                                      {"ActionPayload", {{"BetAmount", 20}, {"Card", "Th"}}}});
  ASSERT_TRUE(exchange);
  EXPECT_EQ(exchange->action, PlayerAction::exchangecardwithopencard);
  EXPECT_EQ(exchange->betAmount, 20);
  EXPECT_EQ(exchange->card, "Th");
  const auto answer = ReadMove(Json{{"Action", 5}, {"ActionPayload", {{"IsAccepted", true}, {"BetAmount", "20"}}}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->isAccepted, true);
  EXPECT_FALSE(answer->betAmount) << "a bet given as text is no bet";
  // 4294967296 is 2^32: read as int it would wrap onto chaal.
  for (const Json& bad : {Json{{"Action", 8}}, Json{{"Action", -1}}, Json{{"Action", "fold"}}, Json::object(),
                          Json{{"Action", 4294967296LL}}, Json{{"Action", "4294967296"}}}) {
    EXPECT_FALSE(ReadMove(bad)) << bad.dump();
  }
}

}  // namespace
}  // namespace tarvolo::server
