#pragma once
// The processor time a process on this machine has used (user and system), read from /proc: the load
// generator reports the server's cost per acknowledged request over its measured window.

#include <chrono>
#include <optional>

namespace tarvolo::bench {

// The time process `pid` has run so far, or nothing when it cannot be read.
std::optional<std::chrono::microseconds> ProcessCpuTime(int pid);

}  // namespace tarvolo::bench
