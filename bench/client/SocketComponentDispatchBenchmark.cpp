// Encrypted pushed events through the whole client path: the WebSocket frame decoded by the Socket.IO engine,
// adapted by the socket component into a SocketEvent, and unwrapped by the envelope operation in its handler.

#include <benchmark/benchmark.h>

#include "client/core/model/GameManager.h"
#include "client/core/net/EnvelopeOperations.h"
#include "client/core/net/MSSocketIOComponent.h"
#include "client/core/net/SecureEncryptor.h"
#include "client/core/net/ServerManager.h"
#include "client/core/platform/FakeSettingsStore.h"
#include "client/core/platform/FakeWebSocket.h"
#include "client/core/runtime/Runtime.h"
#include "common/protocol/SocketIoPacket.h"
#include "common/wire/Envelope.h"
#include "common/wire/EventName.h"

namespace tarvolo {
namespace {

constexpr std::string_view kPassphrase = "Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=";

void BM_EncryptedEventThroughTheSocketComponent(benchmark::State& state) {
  FakeSettingsStore settings;
  SecureEncryptor encryptor(kPassphrase, GameManager::IV, settings);
  ServerManager configuration;
  // The list needs its entry before currentServer() is called for the component below.
  configuration.serverList.push_back(ServerDetail{"local", "http://127.0.0.1:1/", "ws://127.0.0.1:1", true});
  const EnvelopeOperations envelope(configuration, encryptor.Cipher());

  runtime::Runtime runtime;
  FakeWebSocket socket;
  // The runtime and the socket are declared before the component and so are destroyed after it.
  MSSocketIOComponent component(runtime, socket, configuration.currentServer(), [] { return std::string(); });
  component.Connect();
  socket.AcceptOpen();
  // The opening follows the protocol's order: the socket opens, "0" brings the Engine.IO session
  // data, and "40" confirms the Socket.IO connection. Events come after that.
  socket.Receive(R"(0{"sid":"e","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
  socket.Receive(R"(40{"sid":"s"})");

  Json action;
  action["RoomId"] = "_1207";
  action["UserId"] = 1042;
  action["PlayerAction"] = 2;
  action["Amount"] = 400;
  action["PotAmount"] = 2600;
  action["NextChaalAmount"] = 400;
  // The frame is encoded and encrypted once, so the loop measures the receiving side alone.
  const std::string frame =
      EncodeSocketIoFrame(MakeEventPacket(EventName::ON_PLAYER_ACTION, WrapRestPayload(action, &encryptor.Cipher())));

  std::int64_t dispatched = 0;
  // The handler counts an event when the decrypted payload has its "PlayerAction" field, so a
  // frame that arrives but does not unwrap to the action is missing from the count.
  component.On(EventName::ON_PLAYER_ACTION, MakeSocketHandler([&](const SocketEvent& event) {
                 const Json payload = envelope.DecryptEventResponceJson(event.data);
                 if (payload.contains("PlayerAction")) ++dispatched;
                 benchmark::DoNotOptimize(payload);
               }));
  for (auto _ : state) socket.Receive(frame);
  // Each Receive must have run the handler by the time the loop ends, since nothing here ticks the
  // runtime. A smaller count would mean that the time covers undelivered events, so the run is
  // reported as an error.
  if (dispatched != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("an event was not delivered");
  state.SetItemsProcessed(dispatched);
  state.SetBytesProcessed(dispatched * static_cast<std::int64_t>(frame.size()));
  // Closing comes while the handler's captured locals, dispatched and envelope, still exist.
  component.Close();
}

BENCHMARK(BM_EncryptedEventThroughTheSocketComponent);

}  // namespace
}  // namespace tarvolo
