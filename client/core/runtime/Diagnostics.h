#pragma once
// Where the runtime reports failures it does not throw: a missing widget, a bad layout, a task refused.
// The application points this at its diagnostic log; tests capture it.

#include <functional>
#include <string_view>

namespace tarvolo::runtime {

using FailureSink = std::function<void(std::string_view message)>;

// Reports one failure line to the current sink (standard error until one is set).
void ReportFailure(std::string_view message);

// Replaces the sink and returns the previous one; an empty sink restores standard error.
FailureSink SetFailureSink(FailureSink sink);

}  // namespace tarvolo::runtime
