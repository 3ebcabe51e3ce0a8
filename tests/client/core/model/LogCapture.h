#pragma once
// Collects the diagnostic log's lines for the life of the object, then puts the previous outputs back.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/core/model/Log.h"

namespace tarvolo::testing {

class LogCapture {
 public:
  LogCapture()
      : previous_(DiagnosticLog::Instance().Replace(
            LogOutputs{.console = [this](std::string_view line) { lines.emplace_back(line); }})) {}
  ~LogCapture() { DiagnosticLog::Instance().Replace(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;

 private:
  LogOutputs previous_;
};

}  // namespace tarvolo::testing
