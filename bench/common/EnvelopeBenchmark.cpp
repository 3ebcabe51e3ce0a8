// The encrypted envelope's cost at typical payload sizes: wrapping (print and encrypt) and unwrapping
// (decrypt and parse).

#include "common/wire/Envelope.h"

#include <benchmark/benchmark.h>

namespace tarvolo {
namespace {

using nlohmann::ordered_json;

// The cipher is built on the first call and then shared by both benchmarks.
const PayloadCipher& Cipher() {
  static const PayloadCipher cipher("Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=", PayloadCipher::Iv{});
  return cipher;
}

// A table-state payload grown seat by seat until its JSON text reaches the given size.
ordered_json PayloadOfSize(std::size_t bytes) {
  ordered_json payload;
  payload["UserId"] = 1042;
  payload["DeviceId"] = "5f2c9a7e-41d8-4b6e-9a0c-3e1f7d2b8c44";
  payload["RoomId"] = "_1207";
  payload["Players"] = ordered_json::array();
  // The text is printed again before each added seat, so the loop ends at the first size that
  // reaches the target. For 200 bytes the text has 95 without players and 205 with one, so it
  // stops there. The user ids keep rising while the seat numbers repeat after six: the eighth
  // player has UserId 2007 and SeatNumber 1.
  for (int seat = 0; payload.dump().size() < bytes; ++seat) {
    payload["Players"].push_back({{"UserId", 2000 + seat},
                                  {"UserName", "Player" + std::to_string(seat)},
                                  {"SeatNumber", seat % 6},
                                  {"Chips", 150000.5 + seat},
                                  {"PlayerStatus", 1},
                                  {"Cards", ordered_json::array({"As", "Kd", "Th"})}});
  }
  return payload;
}

void BM_WrapAndEncrypt(benchmark::State& state) {
  const ordered_json payload = PayloadOfSize(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(WrapSocketPayload(payload, &Cipher()));
  }
  // The rate is based on the plain JSON text in both benchmarks, which makes wrapping and
  // unwrapping comparable.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.dump().size()));
}

void BM_DecryptAndParse(benchmark::State& state) {
  const ordered_json payload = PayloadOfSize(static_cast<std::size_t>(state.range(0)));
  const ordered_json envelope = WrapSocketPayload(payload, &Cipher());
  for (auto _ : state) {
    auto unwrapped = UnwrapSocketPayload(envelope, &Cipher());
    // A failed unwrap may return early and look fast, so it turns the run into an error.
    if (!std::holds_alternative<ordered_json>(unwrapped)) state.SkipWithError("the envelope did not unwrap");
    benchmark::DoNotOptimize(unwrapped);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.dump().size()));
}

// The shifts give payloads of at least 2048 and 20480 bytes.
BENCHMARK(BM_WrapAndEncrypt)->Arg(200)->Arg(2 << 10)->Arg(20 << 10);
BENCHMARK(BM_DecryptAndParse)->Arg(200)->Arg(2 << 10)->Arg(20 << 10);

}  // namespace
}  // namespace tarvolo
