/*
 * Narrows the modes of the data folder first and then of each listed file, stopping at the first
 * failure. Each file is opened once and changed through its descriptor, so the check and the
 * change concern the same file.
 */
#include "server/app/PrivateFiles.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvolo::server {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

std::optional<std::string> MakeFilePrivate(const std::filesystem::path& file, bool create) {
  // Not following links, and not waiting on a named pipe; the mode is set on what was opened.
  const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
  // The mode given here applies only to a file being created, and the umask can narrow it; fchmod
  // below sets it exactly, for existing files too.
  const int fd = ::open(file.c_str(), flags, kFileMode);
  if (fd < 0) {
    // A file that need not exist counts as done.
    if (errno == ENOENT && !create) return std::nullopt;
    if (errno == ELOOP) return fmt::format("{} is a symbolic link; the data folder's files must be its own", file.string());
    return fmt::format("cannot open {} to make it private: {}", file.string(), std::strerror(errno));
  }
  const bool changed = ::fchmod(fd, kFileMode) == 0;
  // Saved first because close may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (!changed) return fmt::format("cannot make {} private: {}", file.string(), std::strerror(error));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> MakeDataPrivate(const std::filesystem::path& folder, const std::vector<PrivateFile>& files) {
  if (::chmod(folder.c_str(), kFolderMode) != 0) {
    return fmt::format("cannot make the data folder {} private: {}", folder.string(), std::strerror(errno));
  }
  for (const auto& file : files) {
    if (auto error = MakeFilePrivate(folder / file.name, file.createWhenMissing)) return error;
  }
  return std::nullopt;
}

}  // namespace tarvolo::server
