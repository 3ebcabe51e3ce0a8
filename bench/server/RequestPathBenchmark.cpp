// The server's own work for one encrypted GET_PROFILE, without the sockets: the Engine.IO and Socket.IO
// decoding of the frame text, the router and the session handler (decrypt, account check, the kept
// reply), and the acknowledgement's frame text. What the load generator measures on top is the kernel's
// part (one read and one write per request at one request in flight).

#include "server/app/GameServer.h"
#include "server/transport/FrameText.h"

#include "common/protocol/EngineIoPacket.h"
#include "common/protocol/SocketIoPacket.h"
#include "common/wire/Envelope.h"
#include "common/wire/EventName.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace tarvolo::server {
namespace {

class RequestPath {
 public:
  RequestPath() {
    auto loaded = LoadServerConfig(TARVOLO_DEFAULT_SERVER_CONFIG);
    ServerConfig config = std::get<ServerConfig>(std::move(loaded));
    config.dataFolder = folder_;
    config.encryptPayloads = true;
    server_ = std::get<std::unique_ptr<GameServer>>(GameServer::Create(config, [](std::string_view) {}));
    NewAccount guest;
    guest.name = "Guest1042";
    guest.guestId = "bench-device";
    const int userId = server_->Store().Accounts().Create(guest)->userId;
    server_->Store().Chips().Credit(userId, Currency::VCoins, 10000, "signup");
    const std::string token = *server_->Store().Tokens().Issue(userId, "bench-device");
    server_->Router().OnConnect(kLink, Json{{"token", token}});
    const Json request{{"UserId", userId}, {"DeviceId", "bench-device"}};
    const Json args = Json::array({WrapSocketPayload(request, server_->Cipher())});
    frame_ = EncodeSocketIoFrame(MakeEventPacket(EventName::GET_PROFILE, args, 7));
  }
  ~RequestPath() {
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // One request from its frame text to the acknowledgement's frame text.
  std::string Answer() {
    auto engineIo = std::get<EngineIoPacket>(DecodeEngineIoFrame(frame_));
    auto packet = std::get<SocketIoPacket>(DecodeSocketIoPacket(engineIo.data));
    Json args = std::move(packet.data);
    const std::string name = std::move(args.front().get_ref<std::string&>());
    args.erase(args.begin());
    std::string answer;
    server_->Router().OnEvent(
        kLink, name, args,
        AckReply([&](const Json& reply) { AppendAckFrameText(answer, *packet.id, reply); },
                 [&](std::string_view reply) { AppendWrittenAckFrameText(answer, *packet.id, reply); }));
    return answer;
  }

 private:
  static constexpr LinkId kLink = 1;
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("tarvolo-bench-request-" + std::to_string(::getpid()));
  std::unique_ptr<GameServer> server_;
  std::string frame_;
};

void BM_GetProfileRequestPath(benchmark::State& state) {
  RequestPath path;
  for (auto _ : state) benchmark::DoNotOptimize(path.Answer());
}
BENCHMARK(BM_GetProfileRequestPath);

}  // namespace
}  // namespace tarvolo::server
