#pragma once
// One Tarvolo at a time in a data folder: two would write the same settings and log, and the embedded server's
// database admits a single server. The lock is a file in the folder, held for the whole run; a lock left by a
// process that is gone (a crash) is taken over.

#include <QLockFile>
#include <QString>
#include <memory>
#include <string>
#include <variant>

namespace tarvolo::qt {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "tarvolo.lock";

  // Held, or at once what holds the folder and what to do about it. Makes the folder when it is missing.
  static std::variant<std::unique_ptr<DataFolderLock>, std::string> Take(const QString& folder);

 private:
  explicit DataFolderLock(const QString& file) : file_(file) {}
  QLockFile file_;
};

}  // namespace tarvolo::qt
