#pragma once
// Collects the diagnostic log's lines for the life of the object: Log() is routed to a log that keeps them, and
// a client core given Sink() as its console sends its lines here too. The previous route comes back at the end.

#include <string>
#include <string_view>
#include <vector>

#include "client/core/model/Log.h"

namespace tarvolo::testing {

class LogCapture {
 public:
  LogCapture() : previous_(RouteLogTo(&log_)) {}
  ~LogCapture() { RouteLogTo(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  LogOutputs::ConsoleSink Sink() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }

  std::vector<std::string> lines;

 private:
  DiagnosticLog log_{LogOutputs{.console = Sink()}};
  DiagnosticLog* previous_;
};

}  // namespace tarvolo::testing
