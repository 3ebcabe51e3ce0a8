#pragma once
// A client core on the virtual clock against a scripted server, with the three table scenes each made with a
// recording table controller: the frames the client sends are read back as requests, and the pushes and
// acknowledgements are scripted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/table/socket/TableRequests.h"
#include "common/wire/Envelope.h"
#include "tests/client/core/table/socket/RecordingTable.h"
#include "tests/client/core/ui/common/GeneralFunctionFixture.h"

namespace tarvolo::testing {

class TableSocketFixture : public GeneralFunctionFixture {
 protected:
  static constexpr int kUser = 42;

  TableSocketFixture() {
    manager().isLogin(true);
    manager().UserId(kUser);
    manager().AccessToken("token");
    for (const char* scene : {"GameScene", "TV4GameScene", "TVJGameScene"}) {
      layouts.Set(scene, SceneWithOnePanel(scene));
      core->screens().Register<RecordingTable>(scene);
    }
    audio.clips.insert("placeBetSfx");
    general->StartSocket();
    AcceptConnection(socket);
    socket.TakeSent();
  }

  TableRequests& table() { return core->tableRequests(); }
  RecordingTable* Shown() const { return core->screens().Current<RecordingTable>(); }

  // The one request sent since the last look.
  SentRequest TakeRequest() {
    std::vector<SentRequest> sent = TakeRequests();
    if (sent.size() != 1) {
      ADD_FAILURE() << sent.size() << " requests where one was expected";
      return {};
    }
    return sent.front();
  }
  // Answers the one request sent since the last look; returns it.
  SentRequest Answer(int status, std::string_view message = "", const Json& content = nullptr) {
    SentRequest sent = TakeRequest();
    Acknowledge(socket, sent.ackId, Json::array({ReplyObject(status, message, content)}));
    return sent;
  }
  void PushEvent(std::string_view event, const Json& payload) {
    Push(socket, event, WrapRestPayload(payload, &encryptor.Cipher()));
  }

  // A table's join data as the server sends it.
  static Json TableContent(std::string_view roomId, int mode, int type = 0) {
    return Json{{"RoomId", std::string(roomId)}, {"GameMode", mode}, {"GameType", type}, {"BootAmount", 10},
                {"MaxChaalAmount", 1280}, {"MaxPotAmount", 10240}, {"PotAmount", 0}, {"IsPrivate", false},
                {"Status", 1}, {"NumberOfGames", 0},
                {"Players", Json::array({{{"UserId", kUser}, {"RoomId", std::string(roomId)}, {"SitIndex", 0}}})}};
  }
  // Requests a free room, is given `roomId` and joins it as a table of `mode`.
  void SitAtFreeTable(std::string_view roomId, int mode = 0) {
    table().EmitReqestRoom_Freemium();
    Answer(200, "ok", Json{{"RoomId", std::string(roomId)}});
    Answer(200, "ok", TableContent(roomId, mode));
  }

  int BetSounds() const {
    int count = 0;
    for (const auto& shot : audio.oneShots) count += shot.clip == "placeBetSfx" ? 1 : 0;
    return count;
  }
};

}  // namespace tarvolo::testing
