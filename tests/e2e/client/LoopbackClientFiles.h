#pragma once
// The files a loopback client starts from: the shipped layouts, a plain panel standing in for a scene, and the
// client configuration that points it at a loopback server.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvolo::testing {

std::string FileText(const std::filesystem::path& file);
// A scene of one plain panel, standing in for a screen a test runs without its controller.
std::string PanelScene(std::string_view scene);

struct LoopbackServerEntry {
  std::uint16_t port = 0;
  bool encrypted = true;
  std::string cipherPassphrase;
  std::string apiKey;
};
// Writes `folder`/assets/ServerSetting.json with the one server entry.
void WriteClientConfiguration(const std::filesystem::path& folder, const LoopbackServerEntry& server);

}  // namespace tarvolo::testing
