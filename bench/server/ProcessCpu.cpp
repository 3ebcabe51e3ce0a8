/*
 * Reads a process's accumulated user and system time from its stat line under /proc and converts
 * clock ticks to microseconds, giving nothing when a step fails.
 */
#include "bench/server/ProcessCpu.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tarvolo::bench {

std::optional<std::chrono::microseconds> ProcessCpuTime(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  // The command name (field 2) is in parentheses and may hold spaces: count fields after its end.
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string skipped;
  // Skips fields 3 to 13, so the next two read are 14 and 15, the user and system ticks.
  for (int field = 3; field <= 13; ++field) fields >> skipped;
  long long userTicks = 0;
  long long systemTicks = 0;
  if (!(fields >> userTicks >> systemTicks)) return std::nullopt;
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (ticksPerSecond <= 0) return std::nullopt;
  // Multiplies before dividing to keep fractions of a second: 250 ticks at 100 per second give
  // 2,500,000 us.
  return std::chrono::microseconds((userTicks + systemTicks) * 1'000'000 / ticksPerSecond);
}

}  // namespace tarvolo::bench
