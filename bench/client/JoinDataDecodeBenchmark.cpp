// Reading a six-player table from the join acknowledgement as it arrives: the envelope's text parsed, its
// "Data" decrypted and parsed, and the reply's "Content" decoded into a JoinData record.

#include <benchmark/benchmark.h>

#include <string>

#include "client/core/model/GameManager.h"
#include "client/core/model/RecordDecoding.h"
#include "client/core/net/EnvelopeOperations.h"
#include "client/core/net/SecureEncryptor.h"
#include "client/core/net/ServerManager.h"
#include "client/core/platform/FakeSettingsStore.h"
#include "common/wire/TableRecords.h"

namespace tarvolo {
namespace {

// The configuration and the encryptor are both given this one passphrase.
constexpr std::string_view kPassphrase = "Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=";

// Both benchmarks decode this same table, so the difference between their times is the cost of the
// envelope.
Json SixPlayerTable() {
  Json room{{"RoomId", "room-000123"}, {"GameMode", 0},     {"GameType", 0},   {"BootAmount", 100},
            {"MaxChaalAmount", 12800}, {"MaxPotAmount", 102400}, {"PotAmount", 2400}, {"IsPrivate", false},
            {"Status", 3},             {"NumberOfGames", 0},  {"Players", Json::array()}};
  const char* hands[][3] = {{"As", "Ks", "Qs"}, {"Th", "Tc", "Td"}, {"9d", "8d", "7d"},
                            {"5c", "5h", "2s"}, {"Jc", "9h", "4d"}, {"Ah", "2h", "3h"}};
  // The values follow from the seat, which keeps the players distinct: seat 4 gets UserId 1004,
  // LoginType 1, ProfileImage 14 and a balance of 2504000.
  for (int seat = 0; seat < 6; ++seat) {
    room["Players"].push_back({{"UserId", 1000 + seat},
                               {"RoomId", "room-000123"},
                               {"Name", "Player " + std::to_string(seat + 1)},
                               {"LoginType", seat % 3},
                               {"ProfileImageType", 0},
                               {"ProfileImage", 10 + seat},
                               {"SitIndex", seat},
                               {"CurrentBalance", 2500000 + 1000 * seat},
                               {"Status", 1},
                               {"Cards", {hands[seat][0], hands[seat][1], hands[seat][2]}},
                               {"Hand", {{"Name", "HighCard"}, {"Score", 140000 + seat}}},
                               {"IsGameWon", false},
                               {"WonAmount", 0},
                               {"TotalWonAmount", 0},
                               {"IsPrizePoolWon", false},
                               {"WonPrizePoolAmount", 0}});
  }
  return room;
}

// The envelope of an encrypted server entry, keyed as the client's one cipher is.
class EncryptedSession {
 public:
  // The members are already constructed when this body runs, so the server entry is added after
  // envelope_ was given configuration_.
  EncryptedSession() {
    configuration_.serverList.push_back(ServerDetail{"local", "http://127.0.0.1:7450/", "ws://127.0.0.1:7450", true});
    configuration_.cipherPassphrase = std::string(kPassphrase);
    configuration_.apiKey = "0000000000";
  }
  const EnvelopeOperations& envelope() const { return envelope_; }

 private:
  // Members are initialised in the order of declaration. encryptor_ takes settings_, and envelope_
  // takes configuration_ and the encryptor's cipher, so those must stay declared above their
  // users.
  FakeSettingsStore settings_;
  ServerManager configuration_;
  SecureEncryptor encryptor_{kPassphrase, GameManager::IV, settings_};
  EnvelopeOperations envelope_{configuration_, encryptor_.Cipher()};
};

void BM_DecodeSixPlayerJoinDataFromEncryptedEnvelope(benchmark::State& state) {
  EncryptedSession session;
  const Json reply{{"StatusCode", 200}, {"Message", "Success"}, {"Content", SixPlayerTable()}};
  // The envelope is built and printed once, outside the loop, so that encryption is not timed. It
  // is kept as text because the loop has to start from what arrives on the wire.
  const std::string envelopeText = session.envelope().EncryptEventSendJson(reply).dump();
  for (auto _ : state) {
    const Json envelope = Json::parse(envelopeText);
    const Json unwrapped = session.envelope().DecryptEventResponceJson(envelope);
    // at() throws if the unwrapped reply has no "Content", so a broken envelope cannot pass for a
    // fast decode.
    JoinData room = DecodeRecord<JoinData>(unwrapped.at("Content"));
    // The record is not used afterwards; without this the compiler could drop work whose result
    // nobody reads.
    benchmark::DoNotOptimize(room);
  }
  // The byte rate refers to the envelope's text as received, not to the smaller JSON inside it.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * envelopeText.size()));
  state.counters["envelope_bytes"] = static_cast<double>(envelopeText.size());
}
BENCHMARK(BM_DecodeSixPlayerJoinDataFromEncryptedEnvelope);

// The record decoding alone, from the already parsed "Content".
void BM_DecodeSixPlayerJoinDataRecordOnly(benchmark::State& state) {
  // The content is made once and never printed or parsed here, which leaves the conversion from
  // Json to JoinData as the measured work.
  const Json content = SixPlayerTable();
  for (auto _ : state) {
    JoinData room = DecodeRecord<JoinData>(content);
    benchmark::DoNotOptimize(room);
  }
}
BENCHMARK(BM_DecodeSixPlayerJoinDataRecordOnly);

}  // namespace
}  // namespace tarvolo
