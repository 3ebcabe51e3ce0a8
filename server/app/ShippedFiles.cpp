/*
 * Looks for data files relative to the running executable first, then takes the path the caller
 * supplies, so one binary works from either place.
 */
#include "server/app/ShippedFiles.h"

#include <system_error>

#include "server/config/ServerConfig.h"

namespace tarvolo::server {

std::filesystem::path InstalledShareFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return {};
  // The dots are folded as text, without touching the disk: /usr/bin/tarvolo-server gives
  // /usr/share/tarvolo.
  return (program.parent_path() / ".." / "share" / "tarvolo").lexically_normal();
}

std::filesystem::path ShippedFile(const std::filesystem::path& name, const std::filesystem::path& fallback) {
  const std::filesystem::path share = InstalledShareFolder();
  std::error_code error;
  // With the error_code overload a failed lookup counts as "not there" instead of throwing.
  if (!share.empty() && std::filesystem::exists(share / name, error)) return share / name;
  return fallback;
}

std::filesystem::path DefaultServerConfigFile() {
  return ShippedFile("server-config.json", TARVOLO_DEFAULT_SERVER_CONFIG);
}

}  // namespace tarvolo::server
