#pragma once
// The local stand-in for an SMS and e-mail gateway: each code is appended to a file in the data folder,
// readable only by the server's user, and the log notes that a code went out (never the code itself).

#include <filesystem>
#include <mutex>

#include "server/config/ServerConfig.h"
#include "server/rest/CodeOutbox.h"

namespace tarvolo::server {

class FileCodeOutbox final : public CodeOutbox {
 public:
  FileCodeOutbox(std::filesystem::path file, ServerLog log);
  void Send(LoginType channel, std::string_view address, std::string_view code) override;

 private:
  std::filesystem::path file_;
  ServerLog log_;
  std::mutex mutex_;
};

// The address with its middle hidden, for log lines: "98******10", "ra***@example.com".
std::string MaskedAddress(std::string_view address);

}  // namespace tarvolo::server
