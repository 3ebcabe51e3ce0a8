/*
 * Passes lines from a blocking reader thread to a polling caller through one mutex-guarded buffer.
 */
#include "client/app/automation/StandardInputLines.h"

#include <iostream>
#include <thread>
#include <utility>

namespace tarvolo::qt {

StandardInputLines::StandardInputLines() {
  // The thread holds its own shared_ptr, so the buffer outlives this object while getline still
  // waits.
  std::thread([shared = shared_] {
    for (std::string line; std::getline(std::cin, line);) {
      const std::lock_guard lock(shared->mutex);
      shared->lines.push_back(std::move(line));
    }
    const std::lock_guard lock(shared->mutex);
    shared->ended = true;
  }).detach();
}

StandardInputLines::Taken StandardInputLines::Take() {
  const std::lock_guard lock(shared_->mutex);
  // Both are taken under one lock, so lines that come with ended set are the last.
  Taken taken{std::move(shared_->lines), shared_->ended};
  shared_->lines.clear();
  return taken;
}

}  // namespace tarvolo::qt
