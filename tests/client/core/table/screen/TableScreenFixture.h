/*
 * Puts the real table scenes on a test stage and plays the server's part by hand. The constructor
 * loads the layouts, registers the screens and fills the fake audio with clips; Join then asks for
 * a room, answers with the table's content and lets the opening pass. After that a test pushes
 * events or taps widgets, moves the virtual clock, and reads the result from the scene or the fake
 * audio. Join has to come before the widget helpers, which abort the program when a node is not
 * there.
 */
#pragma once
// The table screen on the shipped table layout, joined through the client core against a scripted server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/platform/FakeAudio.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/Text.h"
#include "common/wire/EventName.h"
#include "client/core/table/screen/TableScreens.h"
#include "tests/client/core/table/socket/TableSocketFixture.h"

namespace tarvolo::testing {

// A layout that cannot be opened gives an empty string here, with no error of its own. The assets
// directory must be a string literal macro, as it is joined to the path at compile time.
inline std::string ShippedLayout(std::string_view scene) {
  std::ifstream file(std::string(TARVOLO_ASSETS_DIR "/layouts/") + std::string(scene) + ".json");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class TableScreenFixture : public TableSocketFixture {
 protected:
  static constexpr int kOwnSeat = 2;

  static constexpr int kBuildNumber = 17;

  TableScreenFixture() {
    for (const char* scene : {"GameScene", "TV4GameScene", "TVJGameScene"}) layouts.Set(scene, ShippedLayout(scene));
    RegisterTableScreens(core->screens(), core->tableRequests(), kBuildNumber);
    data().VcoinUpdate(5000);
    // Clips the fake audio can play. One that is missing plays nothing, so OneShots would count 0
    // for it.
    for (const char* clip : {"bgMusic", "clockTikTikSfx", "placeBetSfx", "cardDelingSfx", "cardMoveSfx", "winnerSfx",
                             "clapSfx", "cardClickSfx", "gameButtonClick", "reachMaxChalSfx"}) {
      audio.clips.insert(clip);
    }
  }

  // Six players, the user at seat 2, the round under way.
  static Json RoundUnderWay(std::string_view roomId = "Tv3_1", int mode = 0) {
    Json content = TableContent(roomId, mode);
    content["Status"] = "roundstart";
    content["TurnTimeInSeconds"] = 15;
    content["DealSitIndex"] = 0;
    content["RoundId"] = "r1";
    content["OpenCard"] = "Qh";
    content["CloseCard"] = "";
    content["PotAmount"] = 0;
    content["Players"] = Json::array();
    for (int seat = 0; seat < 6; ++seat) {
      // Every seat but the user's has the id 100 plus its index, so seat 3 is user 103. Tests use
      // these ids to say who acts or leaves.
      const int user = seat == kOwnSeat ? kUser : 100 + seat;
      // Values differ by seat so that a mix-up shows: seat 3 is "Seat 3" with image 4 and balance
      // 1003.
      content["Players"].push_back({{"UserId", user},
                                    {"RoomId", std::string(roomId)},
                                    {"Name", "Seat " + std::to_string(seat)},
                                    {"SitIndex", seat},
                                    {"ProfileImage", seat + 1},
                                    {"CurrentBalance", 1000 + seat},
                                    {"Status", 1}});
    }
    return content;
  }

  void Join(const Json& content, std::string_view roomId = "Tv3_1") {
    // The two answers are used in order: the first names the room for the request just made, the
    // second brings the table's content.
    table().EmitReqestRoom_Freemium();
    Answer(200, "ok", Json{{"RoomId", std::string(roomId)}});
    Answer(200, "ok", content);
    // A join during a round shows every seat's cards with the start screen, a second after the table opens.
    runtime.AdvanceSeconds(1.1);
  }
  void Join(std::string_view roomId = "Tv3_1", int mode = 0) { Join(RoundUnderWay(roomId, mode), roomId); }
  // Does not move the clock, so the caller decides how much of the 15 s passes.
  void OwnTurn() {
    PushEvent(EventName::ON_PLAYER_TURN_CHANGE, Json{{"RoomId", "Tv3_1"},
                                                     {"TurnSitIndex", kOwnSeat},
                                                     {"ChaalAmount", 10},
                                                     {"LeftTurnTimeInSeconds", 15}});
  }
  void Tap(std::string_view seat, std::string_view name) {
    // Fails the test if the click is refused, so a tap on a button that does not respond cannot
    // pass unnoticed.
    ASSERT_TRUE(Widget(seat, name).GetComponent<runtime::Button>()->Click()) << name;
  }
  void ChatFrom(int sender, const std::string& text) {
    PushEvent(EventName::ON_RECEIVE_MESSAGE,
              Json{{"RoomId", "Tv3_1"}, {"SenderUserId", sender}, {"MessagePayload", {{"Text", text}}}});
  }
  // The texts of the chat log's bubbles, "name: text" for another player's.
  std::vector<std::string> ChatLog() const {
    std::vector<std::string> lines;
    for (const auto& bubble : Widget("chatPopup", "content").Children()) {
      const runtime::Node* nameNode = bubble->FindDescendant("Player Name");
      const runtime::Text* name = nameNode ? nameNode->GetComponent<runtime::Text>() : nullptr;
      const auto* text = bubble->FindDescendant("msgText")->GetComponent<runtime::Text>();
      // Checked for each bubble read, so every test using the log also proves that chat text is
      // shown as typed and not taken as markup.
      EXPECT_FALSE(text->richText);
      // A bubble without a name node gives its text alone, which is how the user's own messages
      // appear in the list.
      lines.push_back(name ? name->text + ": " + text->text : text->text);
    }
    return lines;
  }
  // Destroyed players stay in the fake's list, so they are skipped. With no match there is nothing
  // to refer to, and the program is aborted.
  const FakeAudioPlayerState& Loop(std::string_view clip) const {
    for (const auto& player : audio.players) {
      if (player->clip == clip && !player->destroyed) return *player;
    }
    ADD_FAILURE() << "no player of " << clip;
    std::abort();
  }
  int OneShots(std::string_view clip) const {
    int count = 0;
    for (const auto& shot : audio.oneShots) count += shot.clip == clip ? 1 : 0;
    return count;
  }

  runtime::Node& Widget(std::string_view seat, std::string_view name) const {
    // The seat is first looked up on the stage, then among the opponents, whose panels lie deeper.
    // An empty name returns the seat's node itself.
    runtime::Node* top = runtime.stage().Find(seat);
    if (top == nullptr) top = runtime.stage().Find("opponentsPlayerList")->FindDescendant(seat);
    runtime::Node* found = top && !name.empty() ? top->FindDescendant(name) : top;
    if (found == nullptr) {
      ADD_FAILURE() << "no widget " << seat << "/" << name;
      std::abort();
    }
    return *found;
  }
  std::string TextOf(std::string_view seat, std::string_view name) const {
    return Widget(seat, name).GetComponent<runtime::Text>()->text;
  }
  std::string SpriteOf(std::string_view seat, std::string_view name) const {
    return Widget(seat, name).GetComponent<runtime::Image>()->sprite;
  }
};

}  // namespace tarvolo::testing
