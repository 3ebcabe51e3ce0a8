// tarvolo-loadgen-players: signs N guest players up on a tarvolo-server at 127.0.0.1 and writes the load
// generator's players file (<token> TAB <GET_PROFILE argument>, one line each). The API key and the payload
// envelope come from the server's configuration file.
//
//   tarvolo-loadgen-players --port N --count N --out FILE [--config FILE] [--prefix TEXT]

#include "bench/server/GuestSignUp.h"

#include "server/config/ServerConfig.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string_view>

namespace {

// The same cap as the load generator's, so every line written here can be used by one run.
constexpr long kMaxPlayers = tarvolo::bench::kMaxConnections;
constexpr const char* kUsage =
    "usage: tarvolo-loadgen-players --port N --count N (1 to 20000) --out FILE [--config FILE] [--prefix TEXT]\n";

// Gives nothing unless the whole text is a number from low to high; empty text fails too, which is
// how main notices a missing option.
std::optional<long> Number(std::string_view text, long low, long high) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Returns the exit status for main to pass on: 2 for a problem with the options or files, while a
// failed sign-up ends with 1.
int Usage(const std::string& problem) {
  std::cerr << "tarvolo-loadgen-players: " << problem << '\n' << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options{{"--config", TARVOLO_DEFAULT_SERVER_CONFIG}, {"--prefix", "load"}};
  // Steps over name and value together, and a repeated option keeps its last value. Names are
  // checked first, so a misspelt last option is reported as unknown and not as missing its value.
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (name != "--port" && name != "--count" && name != "--out" && name != "--config" && name != "--prefix") {
      return Usage("unknown option " + name);
    }
    if (i + 1 >= argc) return Usage("missing value after " + name);
    options[name] = argv[i + 1];
  }
  // Looking up an option that was not given yields an empty string, which Number refuses. A
  // missing and an out-of-range value therefore end in the same message.
  const auto port = Number(options["--port"], 1, 65535);
  const auto count = Number(options["--count"], 1, kMaxPlayers);
  if (!port || !count || options["--out"].empty()) return Usage("--port, --count and --out are required");

  auto loaded = tarvolo::server::LoadServerConfig(options["--config"]);
  if (auto* error = std::get_if<std::string>(&loaded)) return Usage("configuration: " + *error);
  const auto& config = std::get<tarvolo::server::ServerConfig>(loaded);
  // Stays null when the configuration leaves payloads unencrypted. signUp is handed the bare
  // pointer, so the cipher has to be declared before it and outlive it.
  std::unique_ptr<tarvolo::PayloadCipher> cipher;
  if (config.encryptPayloads) {
    cipher = std::make_unique<tarvolo::PayloadCipher>(config.cipherPassphrase, tarvolo::PayloadCipher::Iv{});
  }

  // Opened before the first sign-up, so an unwritable path fails before any account is requested.
  // An existing file is emptied here, even if a later sign-up fails.
  std::ofstream out(options["--out"], std::ios::trunc);
  if (!out) return Usage("cannot write " + options["--out"]);
  boost::asio::io_context io;
  tarvolo::bench::GuestSignUp signUp(io, static_cast<std::uint16_t>(*port), {config.apiKey, cipher.get()});
  // Players are signed up one after another as load-0, load-1 and so on with the default prefix.
  // The first failure ends the program, and the lines of earlier players stay in the file.
  for (long i = 0; i < *count; ++i) {
    auto player = signUp.SignUp(options["--prefix"] + "-" + std::to_string(i));
    if (auto* error = std::get_if<std::string>(&player)) {
      std::cerr << "tarvolo-loadgen-players: player " << i << ": " << *error << '\n';
      return 1;
    }
    const auto& script = std::get<tarvolo::bench::PlayerScript>(player);
    out << script.token << '\t' << script.payload << '\n';
  }
  // Closing flushes the buffered lines, so a full disk may show only now. Stream errors persist,
  // so the one check below also covers the writes in the loop.
  out.close();
  if (!out) return Usage("cannot write " + options["--out"]);
  std::cout << "tarvolo-loadgen-players: " << *count << " players in " << options["--out"] << '\n';
  return 0;
}
