/*
 * Turns the calls of the table interface into short text lines, so a test can compare a run of
 * pushes, order included, with one list of strings. Each override formats its arguments and hands
 * the line to Note, which appends it to calls. The list lives in the screen object, so a scene
 * load that builds a new screen also starts a new list.
 */
#pragma once
// A table screen for tests: it binds one panel and writes down each table call it gets, one line each.

#include <string>
#include <utility>
#include <vector>

#include "client/core/session/Screen.h"
#include "client/core/table/socket/TableController.h"
#include "client/core/runtime/WidgetBinder.h"

namespace tarvolo::testing {

class RecordingTable final : public Screen, public TableController {
 public:
  RecordingTable(const ScreenContext& context, runtime::WidgetBinder& widgets) : Screen(context) {
    widgets.RequireNode("Panel");
  }

  void SetNewJoinPlayer(const Player& player) override { Note("join " + std::to_string(player.UserId)); }
  void SomeOneLeaveTheGame(int userId) override { Note("leave " + std::to_string(userId)); }
  // The status is written as its number, and an empty room id leaves a trailing space, as in
  // "status 4 ".
  void OnGameStatusChange(const table::StatusChange& change) override {
    Note("status " + std::to_string(static_cast<int>(change.status)) + " " + change.table.RoomId);
  }
  void SetMyCards(const std::vector<std::string>& cards) override {
    std::string line = "cards";
    for (const std::string& code : cards) line += " " + code;
    Note(line);
  }
  void OnPlayerTurnChange(const table::TurnChange& turn) override {
    Note("turn " + std::to_string(turn.turnSitIndex) + " " + std::to_string(turn.chaalAmount));
  }
  void StopAllChairTimer() override { Note("timers stopped"); }
  // The two optional parts vanish when unused: a raise without a card gives "action 3 increased",
  // a card without a raise "action 2 Kh".
  void OnPlayerAction(const table::ActionEvent& action, bool increased) override {
    Note("action " + std::to_string(static_cast<int>(action.action)) + (increased ? " increased" : "") +
         (action.card.empty() ? "" : " " + action.card));
  }
  // Cards run together after the user id, as in "side show 7:QsQh3d".
  void OnSideShowRequestAccpted(const SideShowsPlayers& players) override {
    std::string line = "side show";
    for (const CardShowData& hand : players.Players) {
      line += " " + std::to_string(hand.UserId) + ":";
      for (const std::string& code : hand.Cards) line += code;
    }
    Note(line);
  }
  void OnReciveMessage(const table::ChatMessage& message) override {
    Note("chat " + std::to_string(message.senderUserId) + " " + message.text);
  }

  std::vector<std::string> calls;

 private:
  void Note(std::string line) { calls.push_back(std::move(line)); }
};

}  // namespace tarvolo::testing
