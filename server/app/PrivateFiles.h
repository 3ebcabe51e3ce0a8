#pragma once
// The data folder holds players' mobile numbers, e-mail addresses and sign-in codes: it is kept to the server's
// own user on every start, whatever modes its folder and files had before.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvolo::server {

struct PrivateFile {
  std::string name;        // within the data folder
  bool createWhenMissing;  // created empty, so that no one else opens it first with wider modes
};

// Sets the folder to 0700 and each of the files that is there (or is to be created) to 0600. A file that is a
// symbolic link is refused rather than followed. An error text names the first file that could not be made private.
std::optional<std::string> MakeDataPrivate(const std::filesystem::path& folder, const std::vector<PrivateFile>& files);

}  // namespace tarvolo::server
