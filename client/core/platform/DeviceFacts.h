#pragma once
// What the client learns from the device: who it is, where it may keep files, whether the internet is
// reachable, and how the user's culture writes numbers and clock times.

#include <chrono>
#include <string>

namespace tarvolo {

enum class Reachability { Unknown, Unreachable, Reachable };

// Unknown counts as reachable: some platforms cannot tell, and the socket's own error still shows a lost link.
constexpr bool IsReachable(Reachability reachability) { return reachability != Reachability::Unreachable; }

struct NumberFormat {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  int groupSize = 3;
};

struct TimeFormat {
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";
};

class DeviceFacts {
 public:
  virtual ~DeviceFacts() = default;

  virtual std::string DeviceModel() const = 0;
  // Stable for one installation.
  virtual std::string DeviceUniqueIdentifier() const = 0;
  virtual std::string AppVersion() const = 0;
  // The folder where the application keeps its files, without a trailing "/".
  virtual std::string PersistentDataPath() const = 0;
  virtual Reachability InternetReachability() const = 0;
  virtual NumberFormat CurrentNumberFormat() const = 0;
  virtual TimeFormat CurrentTimeFormat() const = 0;
  // The local time zone's offset from UTC at the given instant (daylight saving included).
  virtual std::chrono::minutes UtcOffsetAt(std::chrono::sys_seconds instant) const = 0;
};

}  // namespace tarvolo
