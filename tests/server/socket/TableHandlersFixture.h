/*
 * Lets a test play socket clients against the table handlers without a network: a request goes in
 * as JSON, its acknowledgement comes back as an Answer, and pushes to links pile up in a recording
 * sender. The fixture owns the store, the manual clock and the seeded random source, so table time
 * moves when a test advances the clock. Start wires these together and has to run before Player or
 * Request, which need the store and the route map. A player's link number equals the user id, so
 * one integer serves for both.
 */
#pragma once
// The table handlers on a store of their own, as the socket router hands them requests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/wire/EventName.h"
#include "server/game/ManualScheduler.h"
#include "server/game/SeededRandom.h"
#include "server/socket/TableEventHandlers.h"

namespace tarvolo::server::testing {

struct Pushed {
  LinkId link;
  std::string name;
  Json payload;
};

class RecordingSender : public LinkSender {
 public:
  // Keeps only the "Data" part of the first argument. The at calls throw when that envelope is
  // missing, so a push of another shape is never recorded.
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

// A status code still at 0 means the handler sent no acknowledgement.
struct Answer {
  int statusCode = 0;
  std::string message;
  Json content;
};

// The table handlers on a store of their own, driven as the router drives them, with every push and log line kept.
class TableHandlersFixture : public ::testing::Test {
 protected:
  TableHandlersFixture(DirectorySettings settings, std::uint64_t seed) : settings_(settings), random_{seed} {}

  void SetUp() override { Start(); }
  // Opens the store and the handlers on it.
  void Start() {
    // The path is chosen, and a leftover file removed, on the first Start only. A later Start in
    // the same test finds file_ set and reopens the same data, as a server restart would.
    if (file_.empty()) {
      file_ = std::filesystem::path(::testing::TempDir()) /
              ("tables-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
      std::filesystem::remove(file_);
    }
    // The store holds its file while open, so an earlier one has to be closed before the same path
    // is opened again.
    store_.reset();
    auto opened = ServerStore::Open(file_);
    // Open gives either a store or an error text, and the text is read only when the check fails.
    // A fatal failure here, reached through SetUp, also keeps the test body from running.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ServerStore>>(opened)) << std::get<std::string>(opened);
    store_ = std::move(std::get<std::unique_ptr<ServerStore>>(opened));
    handlers_ = std::make_unique<TableEventHandlers>(*store_, links_, clock_, random_, nullptr,
                                                     [this](std::string_view line) { lines_.emplace_back(line); },
                                                     settings_);
    handlers_->SetSender(&sender_);
    for (SocketRoute& route : handlers_->Routes()) routes_[std::string(route.event)] = std::move(route.handler);
  }
  void TearDown() override {
    // The handlers were built on *store_, so they go first, and the file is removed once the store
    // has let go of it. Left to the destructors, lines_ would be gone before the handlers that log
    // into it.
    handlers_.reset();
    store_.reset();
    std::filesystem::remove(file_);
  }

  // A guest account with the chips, bound to link number = its user id.
  int Player(const std::string& name, Chips chips) {
    NewAccount account;
    account.name = name;
    // The guest id is made from the name, so players within one test need different names.
    account.guestId = "device-" + name;
    const auto created = store_->Accounts().Create(account);
    EXPECT_TRUE(created);
    if (chips > 0) store_->Chips().Credit(created->userId, Currency::VCoins, chips, "test");
    links_.Bind(static_cast<LinkId>(created->userId), created->userId);
    return created->userId;
  }

  // The request as the router hands it on: read and checked to come from the user's own link.
  Answer Request(int userId, std::string_view event, Json fields = Json::object()) {
    // The given fields are laid over these defaults, so a test can replace even UserId or
    // DeviceId. The link still follows the userId argument.
    Json request{{"UserId", userId}, {"DeviceId", "device"}};
    for (auto& [key, value] : fields.items()) request[key] = value;
    Answer answer;
    // The callback writes into the local answer, so a handler has to acknowledge before it returns
    // for Request to see the result.
    const AckReply reply([&](const Json& args) {
      const Json data = args.at(0).at("Data");
      answer = {data["StatusCode"].get<int>(), data["Message"].get<std::string>(), data["Content"]};
    });
    const auto link = static_cast<LinkId>(userId);
    const Acknowledgement ack(reply, nullptr, log_, link, event);
    routes_.at(std::string(event))(SocketRequest{link, userId, event, request, ack});
    return answer;
  }

  // Both players ask for the same game mode and must be given the same room before either joins
  // it. Returns that room's id.
  std::string SeatTwo(int first, int second) {
    const Answer room = Request(first, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 0}});
    EXPECT_EQ(room.statusCode, 200) << room.message;
    const std::string roomId = room.content["RoomId"];
    EXPECT_EQ(Request(second, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 0}}).content["RoomId"], roomId);
    EXPECT_EQ(Request(first, EventName::JOIN_ROOM, {{"RoomId", roomId}}).statusCode, 200);
    EXPECT_EQ(Request(second, EventName::JOIN_ROOM, {{"RoomId", roomId}}).statusCode, 200);
    return roomId;
  }

  DirectorySettings settings_;
  ManualScheduler clock_;
  SeededRandom random_;
  LinkDirectory links_;
  RecordingSender sender_;
  std::unique_ptr<ServerStore> store_;
  std::unique_ptr<TableEventHandlers> handlers_;
  std::map<std::string, std::function<void(const SocketRequest&)>> routes_;
  ServerLog log_;
  std::filesystem::path file_;
  std::vector<std::string> lines_;
};

}  // namespace tarvolo::server::testing
