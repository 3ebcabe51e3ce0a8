/*
 * Builds each line in full before taking the lock, so the mutex covers just the write and the
 * flush.
 */
#include "server/app/StderrLog.h"

#include <fmt/chrono.h>
#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace tarvolo::server {

ServerLog StderrLog() {
  return [](std::string_view line) {
    // Static, so all functions returned by StderrLog share one lock.
    static std::mutex mutex;
    const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const std::string text = fmt::format("{:%Y-%m-%dT%H:%M:%S}Z {}\n", now, line);
    std::lock_guard lock(mutex);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
  };
}

}  // namespace tarvolo::server
