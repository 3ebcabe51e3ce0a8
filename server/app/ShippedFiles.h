#pragma once
// Where the files a program ships with are. An installed program (<prefix>/bin/tarvolo-server or tarvolo) finds
// them in <prefix>/share/tarvolo; a program run from its build folder uses the source tree's.

#include <filesystem>

namespace tarvolo::server {

// <folder of the running program>/../share/tarvolo, or an empty path when the program's folder is unknown.
std::filesystem::path InstalledShareFolder();

// The installed share folder's `name` when it is there, otherwise `fallback`.
std::filesystem::path ShippedFile(const std::filesystem::path& name, const std::filesystem::path& fallback);

// The server configuration used when none is named: the installed one, or server/config/server-config.json.
std::filesystem::path DefaultServerConfigFile();

}  // namespace tarvolo::server
