#include "client/core/text/ExtentionMethodsDevice.h"

#include "client/core/text/ExtentionMethodsText.h"

namespace tarvolo::ExtentionMethods {
namespace {
const DeviceFacts* currentDevice = nullptr;
}

void UseDevice(const DeviceFacts* device) { currentDevice = device; }

namespace detail {

NumberFormat CurrentNumberFormat() { return currentDevice ? currentDevice->CurrentNumberFormat() : NumberFormat{}; }

TimeFormat CurrentTimeFormat() { return currentDevice ? currentDevice->CurrentTimeFormat() : TimeFormat{}; }

std::chrono::minutes UtcOffsetAt(std::chrono::sys_seconds instant) {
  return currentDevice ? currentDevice->UtcOffsetAt(instant) : std::chrono::minutes{0};
}

}  // namespace detail
}  // namespace tarvolo::ExtentionMethods
