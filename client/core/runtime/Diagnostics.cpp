/*
 * Sends runtime failure lines to one process-wide sink, or to standard error while that sink is
 * empty.
 */
#include "client/core/runtime/Diagnostics.h"

#include <iostream>
#include <utility>

namespace tarvolo::runtime {
namespace {

// Built on first use, so reports made during static initialisation find it ready.
FailureSink& CurrentSink() {
  static FailureSink sink;
  return sink;
}

}  // namespace

void ReportFailure(std::string_view message) {
  if (const FailureSink& sink = CurrentSink()) {
    sink(message);
    return;
  }
  std::cerr << "[runtime] " << message << '\n';
}

FailureSink SetFailureSink(FailureSink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace tarvolo::runtime
