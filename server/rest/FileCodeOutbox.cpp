/*
 * Delivers sign-in codes by appending each to a local file as one line with the time, channel,
 * address and code. The log gets a line for each attempt, with the address masked and the code
 * left out.
 */
#include "server/rest/FileCodeOutbox.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/core.h>
#include <unistd.h>

#include <chrono>

namespace tarvolo::server {

std::string MaskedAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  const std::string_view local = at == std::string_view::npos ? address : address.substr(0, at);
  const std::string_view domain = at == std::string_view::npos ? std::string_view{} : address.substr(at);
  std::string masked;
  if (at == std::string_view::npos) {
    const std::size_t shown = local.size() > 4 ? 2 : 0;
    masked.append(local.substr(0, shown));
    masked.append(local.size() - 2 * shown, '*');
    masked.append(local.substr(local.size() - shown));
  } else {
    const std::size_t shown = local.size() > 2 ? 2 : 0;
    masked.append(local.substr(0, shown));
    masked.append(3, '*');
    masked.append(domain);
  }
  return masked;
}

FileCodeOutbox::FileCodeOutbox(std::filesystem::path file, ServerLog log) : file_(std::move(file)), log_(std::move(log)) {}

void FileCodeOutbox::Send(LoginType channel, std::string_view address, std::string_view code) {
  const char* kind = channel == LoginType::EmailOtp ? "email" : "sms";
  const std::string line = fmt::format("{:%Y-%m-%dT%H:%M:%SZ} {} {} {}\n",
                                       std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                                       kind, address, code);
  bool written = false;
  {
    std::lock_guard lock(mutex_);
    // Opened anew for each code, so a file that was moved away is created again. The owner-only
    // mode applies just when the file is created.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // A partly written line counts as a failure.
      written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
      ::close(fd);
    }
  }
  // The log may be unset; the code is written all the same.
  if (!log_) return;
  if (written) {
    log_(fmt::format("outbox: {} code for {} written to {}", kind, MaskedAddress(address), file_.string()));
  } else {
    log_(fmt::format("outbox: cannot write the {} code for {} to {}", kind, MaskedAddress(address), file_.string()));
  }
}

}  // namespace tarvolo::server
