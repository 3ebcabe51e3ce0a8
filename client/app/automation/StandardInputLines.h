#pragma once
// Lines of standard input as they come, read on a thread of their own so that the UI thread never blocks on a
// person typing. The thread is detached: it may still wait for input when the application ends.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tarvolo::qt {

class StandardInputLines {
 public:
  // Starts reading.
  StandardInputLines();

  struct Taken {
    std::vector<std::string> lines;
    bool ended = false;  // standard input is at its end: no more lines will come
  };
  // The lines read since the last call.
  Taken Take();

 private:
  struct Shared {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool ended = false;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace tarvolo::qt
