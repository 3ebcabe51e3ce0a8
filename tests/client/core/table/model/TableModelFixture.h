/*
 * Runs a TableRound against a virtual clock, with the test playing the server. A test edits the
 * JSON table and the opening, calls Open, and then sends events through Push, Turn, Action and
 * OwnCards, which turn JSON into events with the real readers before the round gets them. What the
 * round does comes back as beats, which RecordingBeats stores with their time. Time moves only
 * through Advance, so timers fire at exact, repeatable moments. Seats and table settings must be
 * in place before Open, and later pushes send the whole table again.
 */
#pragma once
// The table's models on the virtual clock, with a recording of their beats and a scripted server: tests seat
// players, push the server's events as JSON (through the same readers the controller uses) and assert on the
// beats and the state.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "client/core/runtime/Runtime.h"
#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableClock.h"
#include "client/core/table/model/TableEvents.h"
#include "client/core/table/model/TableRound.h"
#include "common/wire/Enumerations.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo::table {

// Lets a failed comparison print a readable move. GoogleTest finds it by argument type, so it has
// to stay in the namespace of MoveRequest. A bet of -1 means none was given, and a dash means no
// answer yet.
inline void PrintTo(const MoveRequest& move, std::ostream* out) {
  *out << "move " << static_cast<int>(move.action) << " bet " << move.betAmount.value_or(-1) << " card \"" << move.card
       << "\" accepted " << (move.isAccepted ? (*move.isAccepted ? "yes" : "no") : "-");
}

}  // namespace tarvolo::table

namespace tarvolo::table::testing {

using namespace std::chrono_literals;

struct Recorded {
  Duration at;
  TableBeat beat;
};

// Keeps every beat in the order played, so the queries below can pick out one kind without losing
// its sequence. It holds only a reference to the clock, which must outlive it.
class RecordingBeats : public TableBeats {
 public:
  explicit RecordingBeats(const runtime::Clock& clock) : clock_(clock) {}
  void Play(const TableBeat& beat) override { recorded.push_back({clock_.Time(), beat}); }

  template <class B>
  std::vector<B> Of() const {
    std::vector<B> found;
    for (const Recorded& r : recorded) {
      // The beat is a variant, and get_if gives null for every other kind, which is how the list
      // is filtered.
      if (const B* beat = std::get_if<B>(&r.beat)) found.push_back(*beat);
    }
    return found;
  }
  // When each beat of the kind was played.
  template <class B>
  std::vector<Duration> TimesOf() const {
    std::vector<Duration> times;
    for (const Recorded& r : recorded) {
      if (std::holds_alternative<B>(r.beat)) times.push_back(r.at);
    }
    return times;
  }
  // Empty when no such beat was played since the last Clear. Comparing that with an expected beat
  // fails cleanly, but reading a field through it needs a check first.
  template <class B>
  std::optional<B> Last() const {
    const auto found = Of<B>();
    return found.empty() ? std::nullopt : std::optional<B>(found.back());
  }
  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const StatusShown& shown : Of<StatusShown>()) texts.push_back(shown.text);
    return texts;
  }
  std::vector<MoveRequest> Moves() const {
    std::vector<MoveRequest> moves;
    for (const MoveRequested& requested : Of<MoveRequested>()) moves.push_back(requested.move);
    return moves;
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (const Toast& toast : Of<Toast>()) texts.push_back(toast.text);
    return texts;
  }
  void Clear() { recorded.clear(); }

  std::vector<Recorded> recorded;

 private:
  const runtime::Clock& clock_;
};

// Builds a player as the server sends one. The image number follows from the id, 202 % 64 = 10, so
// tests can work out the expected one.
inline Json PlayerJson(int userId, int sitIndex, const std::string& name, std::int64_t balance = 1000,
                       PlayerStatus status = PlayerStatus::playing) {
  return Json{{"UserId", userId},
              {"Name", name},
              {"ProfileImage", userId % 64},
              {"SitIndex", sitIndex},
              {"CurrentBalance", balance},
              {"Status", static_cast<int>(status)},
              {"Cards", Json::array()},
              {"Hand", {{"Name", ""}, {"Score", 0}}},
              {"IsGameWon", false},
              {"TotalWonAmount", 0}};
}

class TableModelFixture : public ::testing::Test {
 protected:
  static constexpr int kMe = 101;

  TableModelFixture() {
    opening.freeChips = 1000;
    table = Json{{"RoomId", "Tv3_1042_7"}, {"GameMode", 0},           {"GameType", 0},
                 {"BootAmount", 10},       {"MaxChaalAmount", 80},    {"MaxPotAmount", 1000},
                 {"PotAmount", 0},         {"IsPrivate", false},      {"Status", 0},
                 {"NumberOfGames", 0},     {"Players", Json::array()}};
  }

  // A player at the table: the user is kMe, everybody else any other id.
  Json& Seat(int userId, int sitIndex, const std::string& name, std::int64_t balance = 1000,
             PlayerStatus status = PlayerStatus::playing) {
    // The returned reference points into the JSON array, so the next Seat may invalidate it.
    // Change the player before seating another.
    table["Players"].push_back(PlayerJson(userId, sitIndex, name, balance, status));
    return table["Players"].back();
  }
  Json& PlayerOf(int userId) {
    for (Json& player : table["Players"]) {
      if (player["UserId"] == userId) return player;
    }
    // Marks the test as failed but lets it run on with the first player, so at least one has to be
    // seated.
    ADD_FAILURE() << "no player " << userId;
    return table["Players"].front();
  }

  // The table's data in the given status, with the round's fields.
  Json StatusJson(GameStatus status, const Json& extra = Json::object()) const {
    // Works on a copy: the extra fields replace those of the table for this one event and are not
    // carried into the next.
    Json data = table;
    data["Status"] = static_cast<int>(status);
    for (const auto& [key, value] : extra.items()) data[key] = value;
    return data;
  }
  // The pot is the boot times the players seated at the time of the call, for example 10 × 3 = 30,
  // so seat everybody first.
  Json RoundStartFields(int dealer = 0, int turn = 1, int chaal = 10) const {
    return Json{{"RoundId", "R1"},
                {"DealSitIndex", dealer},
                {"OpenCard", "2c"},
                {"CloseCard", "3c"},
                {"TurnTimeInSeconds", 30},
                {"LeftTurnTimeInSeconds", 30},
                {"TurnSitIndex", turn},
                {"ChaalAmount", chaal},
                {"PotAmount", table["BootAmount"].get<int>() * static_cast<int>(table["Players"].size())}};
  }

  void Open(GameStatus status, const Json& extra = Json::object()) {
    opening.ownUserId = kMe;
    // Dereferenced without a check, so the table must be one the join reader accepts.
    opening.join = *ReadJoinContent(StatusJson(status, extra));
    round->Open(opening);
  }
  void Push(GameStatus status, const Json& extra = Json::object()) {
    const auto change = ReadStatusChange(StatusJson(status, extra));
    // A failed assertion leaves only this helper, not the test that called it. The test is marked
    // as failed and continues without the event.
    ASSERT_TRUE(change);
    round->OnStatusChange(*change);
  }
  void Turn(int sitIndex, int chaal) {
    round->OnTurnChange(*ReadTurnChange({{"TurnSitIndex", sitIndex}, {"ChaalAmount", chaal}}));
  }
  void Action(PlayerAction action, int userId, int sitIndex, const Json& payload = Json::object()) {
    const auto event = ReadPlayerAction({{"RoomId", "Tv3_1042_7"},
                                         {"PlayerAction",
                                          {{"Action", static_cast<int>(action)},
                                           {"UserId", userId},
                                           {"SitIndex", sitIndex},
                                           {"ActionPayload", payload}}}});
    ASSERT_TRUE(event);
    round->OnPlayerAction(*event);
  }
  void OwnCards(const std::vector<std::string>& codes) { round->OnOwnCards(*ReadOwnCards({{"Cards", codes}})); }
  void Answer(const MoveRequest& move, int status = 200, const std::string& message = "") {
    round->OnMoveAnswered(move, status, message);
  }
  void Advance(Duration duration) { runtime.Advance(duration); }
  // A new table in place of the old one, with the recording cleared.
  void Renew() {
    // The new round shares the runtime and the beats with the old one, so virtual time runs on and
    // does not start again at zero.
    round = std::make_unique<TableRound>(runtime.tasks(), runtime.clock(), beats);
    beats.Clear();
  }

  // Two or more seated, the round started (boot collected) and the start screen set.
  void StartRound(int turn = 1, int chaal = 10) {
    Open(GameStatus::roundsetup);
    Push(GameStatus::roundstart, RoundStartFields(0, turn, chaal));
    Advance(1s);
  }

  ::tarvolo::testing::LogCapture log;
  runtime::Runtime runtime;
  RecordingBeats beats{runtime.clock()};
  // Declared after the runtime and the beats it refers to, so it is built after them and destroyed
  // before them.
  std::unique_ptr<TableRound> round = std::make_unique<TableRound>(runtime.tasks(), runtime.clock(), beats);
  TableOpening opening;
  Json table;
};

}  // namespace tarvolo::table::testing
