#pragma once
// The table screen on the shipped table layout, joined through the client core against a scripted server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "client/core/runtime/widgets/Text.h"
#include "client/core/table/screen/TableScreens.h"
#include "tests/client/core/table/socket/TableSocketFixture.h"

namespace tarvolo::testing {

inline std::string ShippedLayout(std::string_view scene) {
  std::ifstream file(std::string(TARVOLO_ASSETS_DIR "/layouts/") + std::string(scene) + ".json");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class TableScreenFixture : public TableSocketFixture {
 protected:
  static constexpr int kOwnSeat = 2;

  TableScreenFixture() {
    layouts.Set("GameScene", ShippedLayout("GameScene"));
    RegisterTableScreens(core->screens(), core->tableRequests());
    data().VcoinUpdate(5000);
  }

  // Six players, the user at seat 2, the round under way.
  static Json RoundUnderWay() {
    Json content = TableContent("Tv3_1", 0);
    content["Status"] = "roundstart";
    content["TurnTimeInSeconds"] = 15;
    content["DealSitIndex"] = 0;
    content["RoundId"] = "r1";
    content["OpenCard"] = "Qh";
    content["CloseCard"] = "";
    content["PotAmount"] = 0;
    content["Players"] = Json::array();
    for (int seat = 0; seat < 6; ++seat) {
      const int user = seat == kOwnSeat ? kUser : 100 + seat;
      content["Players"].push_back({{"UserId", user},
                                    {"RoomId", "Tv3_1"},
                                    {"Name", "Seat " + std::to_string(seat)},
                                    {"SitIndex", seat},
                                    {"ProfileImage", seat + 1},
                                    {"CurrentBalance", 1000 + seat},
                                    {"Status", 1}});
    }
    return content;
  }

  void Join(const Json& content = RoundUnderWay()) {
    table().EmitReqestRoom_Freemium();
    Answer(200, "ok", Json{{"RoomId", "Tv3_1"}});
    Answer(200, "ok", content);
    // A join during a round shows every seat's cards with the start screen, a second after the table opens.
    runtime.AdvanceSeconds(1.1);
  }

  runtime::Node& Widget(std::string_view seat, std::string_view name) const {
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
};

}  // namespace tarvolo::testing
