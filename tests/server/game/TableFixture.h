#pragma once
// A table on virtual time with a host that records what it is told, and a deck stacked by the test.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "server/game/ManualScheduler.h"
#include "server/game/Table.h"

namespace tarvolo::server::testing {

using namespace std::chrono_literals;

struct Told {
  int userId;
  TableEvent event;
};

// The events a table told, and who heard each.
class ToldEvents {
 public:
  void Record(int userId, const TableEvent& event) { told.push_back({userId, event}); }

  // The events of one kind told to the user, oldest first.
  template <class Kind>
  std::vector<Kind> Events(int userId) const {
    std::vector<Kind> found;
    for (const Told& t : told) {
      if (const Kind* event = std::get_if<Kind>(&t.event.what); event && t.userId == userId) found.push_back(*event);
    }
    return found;
  }
  template <class Kind>
  Kind Last(int userId) const {
    const auto found = Events<Kind>(userId);
    EXPECT_FALSE(found.empty()) << "nothing of the kind was told to " << userId;
    return found.empty() ? Kind{} : found.back();
  }
  // Who heard the events of one kind, in the order they heard them.
  template <class Kind>
  std::vector<int> Recipients() const {
    std::vector<int> users;
    for (const Told& t : told) {
      if (std::holds_alternative<Kind>(t.event.what)) users.push_back(t.userId);
    }
    return users;
  }
  // The table as the user was last told it by a change of status.
  TableState LastTable(int userId) const {
    TableState last;
    for (const Told& t : told) {
      if (t.userId != userId) continue;
      std::visit(
          [&](const auto& event) {
            using Kind = std::decay_t<decltype(event)>;
            if constexpr (requires { event.table; } && !std::is_same_v<Kind, PlayerJoined>) last = event.table;
          },
          t.event.what);
    }
    return last;
  }

  std::vector<Told> told;
};

class RecordingHost : public TableHost, public ToldEvents {
 public:
  void Tell(int userId, const TableEvent& event) override { Record(userId, event); }
  void Settle(int userId, Chips delta) override { settled[userId] += delta; }
  void RoundFinished(const RoundRecord& record) override { rounds.push_back(record); }
  void SeatFreed(int userId) override { freed.push_back(userId); }
  void WaitingTimeUp() override { ++waitingTimeUps; }
  void Emptied() override { emptied = true; }

  std::map<int, Chips> settled;
  std::vector<int> freed;
  std::vector<RoundRecord> rounds;
  int waitingTimeUps = 0;
  bool emptied = false;
};

// Numbers that make the shuffle leave the given cards on top of the deck, first drawn first; 0 afterwards.
class StackedRandom : public RandomSource {
 public:
  void Stack(const std::vector<std::string>& drawOrder) {
    std::vector<Card> wanted = FullDeck();
    std::vector<Card> top;
    for (const auto& code : drawOrder) top.push_back(ParseCard(code).value());
    std::erase_if(wanted, [&](const Card& c) { return std::find(top.begin(), top.end(), c) != top.end(); });
    for (auto it = top.rbegin(); it != top.rend(); ++it) wanted.push_back(*it);
    std::vector<Card> items = FullDeck();
    for (std::size_t i = items.size(); i > 1; --i) {
      const auto j = static_cast<std::size_t>(std::find(items.begin(), items.begin() + i, wanted[i - 1]) - items.begin());
      values_.push_back(j);
      std::swap(items[i - 1], items[j]);
    }
  }
  std::uint64_t Next() override {
    if (values_.empty()) return 0;
    const auto value = values_.front();
    values_.pop_front();
    return value;
  }

 private:
  std::deque<std::uint64_t> values_;
};

inline std::vector<std::string> Codes(const std::string& text) {
  std::vector<std::string> codes;
  std::istringstream in(text);
  for (std::string code; in >> code;) codes.push_back(code);
  return codes;
}

inline std::vector<Card> Cards(const std::string& text) {
  std::vector<Card> cards;
  for (const auto& code : Codes(text)) cards.push_back(ParseCard(code).value());
  return cards;
}

inline Move MakeMove(PlayerAction action, std::optional<Chips> bet = std::nullopt,
                     std::optional<std::string> card = std::nullopt, std::optional<bool> accepted = std::nullopt) {
  Move move;
  move.action = action;
  move.betAmount = bet;
  move.card = std::move(card);
  move.isAccepted = accepted;
  return move;
}

class TableFixture : public ::testing::Test {
 protected:
  static TableSettings DefaultSettings() {
    TableSettings settings;
    settings.roomId = "Tv3_1";
    settings.bootAmount = 10;
    settings.maxChaalAmount = 80;
    settings.maxPotAmount = 1000;
    return settings;
  }

  void MakeTable(TableSettings settings = DefaultSettings()) {
    table = std::make_unique<Table>(std::move(settings), clock, random, host);
  }

  // Seats users 101, 102, ... on seats 0, 1, ... with the given chips.
  void SeatPlayers(int count, Chips chips = 1000) {
    if (!table) MakeTable();
    for (int i = 0; i < count; ++i) {
      PlayerProfile profile;
      profile.userId = 101 + i;
      profile.name = "Player " + std::to_string(101 + i);
      ASSERT_TRUE(table->Join(profile, chips).result.Ok());
    }
  }

  // Stacks the deck for the first round, dealer seat 0: hands by seat ("As Kd Qh"), then open, close, joker.
  void StackFirstRound(const std::vector<std::string>& handsBySeat, const std::string& open = "2c",
                       const std::string& close = "3c", const std::string& joker = "") {
    std::vector<std::vector<std::string>> hands;
    for (const auto& hand : handsBySeat) hands.push_back(Codes(hand));
    std::vector<int> order;
    for (int seat = 1; seat < static_cast<int>(hands.size()); ++seat) order.push_back(seat);
    order.push_back(0);
    std::vector<std::string> draws;
    for (std::size_t k = 0; k < hands[0].size(); ++k) {
      for (int seat : order) draws.push_back(hands[static_cast<std::size_t>(seat)][k]);
    }
    draws.push_back(open);
    draws.push_back(close);
    if (!joker.empty()) draws.push_back(joker);
    random.Stack(draws);
  }

  // Seats the players and runs the clock to the first round's start.
  void StartRound(const std::vector<std::string>& handsBySeat, Chips chips = 1000) {
    StackFirstRound(handsBySeat);
    SeatPlayers(static_cast<int>(handsBySeat.size()), chips);
    clock.AdvanceBy(table->Settings().waitingTime + table->Settings().setupTime);
    ASSERT_EQ(table->Status(), GameStatus::roundstart);
  }

  static SeatState SeatIn(const TableState& state, int userId) {
    const SeatState* seat = state.SeatOf(userId);
    EXPECT_NE(seat, nullptr) << userId << " is not seated";
    return seat ? *seat : SeatState{};
  }

  ManualScheduler clock;
  StackedRandom random;
  RecordingHost host;
  std::unique_ptr<Table> table;
};

}  // namespace tarvolo::server::testing
