#pragma once
// A file that grows by one compact JSON object per line, written through at once so that nothing waits in a buffer
// when the application ends. A failure to write is reported once, and never stops the caller.

#include <QFile>
#include <QString>
#include <nlohmann/json.hpp>

namespace tarvolo::qt {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(QString filePath) : file_(std::move(filePath)) {}

  void Append(const nlohmann::ordered_json& line);
  QString filePath() const { return file_.fileName(); }

 private:
  QFile file_;
  bool failureReported_ = false;
};

}  // namespace tarvolo::qt
