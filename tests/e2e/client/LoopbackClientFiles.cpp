/*
 * Reads layouts and writes the small JSON files a loopback client needs before its core starts.
 * The configuration holds a single server entry whose HTTP and WebSocket addresses share one port.
 */
#include "tests/e2e/client/LoopbackClientFiles.h"

#include <fstream>
#include <sstream>

#include "common/wire/WireJson.h"

namespace tarvolo::testing {

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string PanelScene(std::string_view scene) {
  // The name is pasted in unescaped, so it must hold no quotes or backslashes.
  return R"({"scene":")" + std::string(scene) + R"(","nodes":[{"name":"Panel","kind":"panel"}]})";
}

void WriteClientConfiguration(const std::filesystem::path& folder, const LoopbackServerEntry& server) {
  const std::string address = "127.0.0.1:" + std::to_string(server.port);
  const Json entry = {{"serverName", "loopback"},
                      {"serverBaseUrl", "http://" + address + "/"},
                      {"socketServerURL", "ws://" + address},
                      {"isEncrepted", server.encrypted}};
  const Json configuration = {{"serverList", Json::array({entry})},
                              {"_currentServerIndex", 0},
                              {"cipherPassphrase", server.cipherPassphrase},
                              {"apiKey", server.apiKey},
                              {"operatorSiteUrl", "http://" + address + "/"}};
  std::filesystem::create_directories(folder / "assets");
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // client loads it.
  std::ofstream(folder / "assets" / "ServerSetting.json") << configuration.dump(2);
}

}  // namespace tarvolo::testing
