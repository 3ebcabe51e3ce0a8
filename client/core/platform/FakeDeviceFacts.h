/*
 * Answers each query from the matching field at the moment of the call, so a change made by a test
 * shows at the next query. The initial values give a complete device, and a test sets only what it
 * cares about.
 */
#pragma once
// Device facts for tests: every answer is a public field a test may change.

#include <chrono>
#include <string>

#include "client/core/platform/DeviceFacts.h"

namespace tarvolo {

class FakeDeviceFacts final : public DeviceFacts {
 public:
  std::string DeviceModel() const override { return model; }
  std::string DeviceUniqueIdentifier() const override { return uniqueId; }
  std::string AppVersion() const override { return appVersion; }
  std::string PersistentDataPath() const override { return dataPath; }
  Reachability InternetReachability() const override { return reachability; }
  NumberFormat CurrentNumberFormat() const override { return numberFormat; }
  TimeFormat CurrentTimeFormat() const override { return timeFormat; }
  // The instant is ignored: one offset holds for all times, so a daylight saving change has to be
  // played by setting utcOffset.
  std::chrono::minutes UtcOffsetAt(std::chrono::sys_seconds) const override { return utcOffset; }

  std::string model = "TestPhone";
  std::string uniqueId = "0123456789abcdef";
  std::string appVersion = "1.0.0";
  std::string dataPath = "/tmp/tarvolo-test";
  // IsReachable counts Unknown as reachable, so a test of the offline case must set Unreachable.
  Reachability reachability = Reachability::Unknown;
  NumberFormat numberFormat;
  TimeFormat timeFormat;
  std::chrono::minutes utcOffset{0};
};

}  // namespace tarvolo
