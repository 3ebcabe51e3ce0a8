// Encrypted pushed events through the client's receiving path: the WebSocket frame decoded by the Socket.IO
// engine, dispatched to its handler by name, and the envelope decrypted and parsed there.

#include "client/core/net/socketio/SocketIoClient.h"
#include "client/core/platform/FakeWebSocket.h"
#include "client/core/runtime/Runtime.h"
#include "common/wire/Envelope.h"

#include <benchmark/benchmark.h>

namespace tarvolo {
namespace {

using nlohmann::ordered_json;

void BM_EncryptedEventDecodedAndDispatched(benchmark::State& state) {
  // The same cipher wraps the frame and unwraps it in the handler; with two different ones the
  // payload would not decrypt.
  const PayloadCipher cipher("Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=", PayloadCipher::Iv{});
  runtime::Runtime runtime;
  FakeWebSocket socket;
  SocketIoClient client(runtime, socket, SocketIoClientOptions{"ws://127.0.0.1:1", {}, {}, {}}, {});
  client.Connect();
  socket.AcceptOpen();
  // The Engine.IO session data and then the Socket.IO confirmation must arrive before events can
  // be dispatched.
  socket.Receive(R"(0{"sid":"e","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
  socket.Receive(R"(40{"sid":"s"})");

  ordered_json action;
  action["RoomId"] = "_1207";
  action["UserId"] = 1042;
  action["PlayerAction"] = 2;
  action["Amount"] = 400;
  action["PotAmount"] = 2600;
  action["NextChaalAmount"] = 400;
  const std::string frame =
      EncodeSocketIoFrame(MakeEventPacket("ON_PLAYER_ACTION", WrapRestPayload(action, &cipher)));

  std::int64_t dispatched = 0;
  // The handler receives the event's arguments as an array, and the envelope is the first of them.
  client.On("ON_PLAYER_ACTION", [&](const ordered_json& arguments) {
    auto payload = UnwrapSocketPayload(arguments.at(0), &cipher);
    // UnwrapSocketPayload returns a variant, and the event counts as dispatched when it holds
    // JSON.
    if (std::holds_alternative<ordered_json>(payload)) ++dispatched;
    benchmark::DoNotOptimize(payload);
  });
  for (auto _ : state) socket.Receive(frame);
  // The comparison catches both a frame that never reached the handler and one whose envelope
  // failed there.
  if (dispatched != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("an event was not delivered");
  state.SetItemsProcessed(dispatched);
  // Bytes are those of the encoded frame, so the rate describes wire traffic and not plain
  // payload.
  state.SetBytesProcessed(dispatched * static_cast<std::int64_t>(frame.size()));
}

BENCHMARK(BM_EncryptedEventDecodedAndDispatched);

}  // namespace
}  // namespace tarvolo
