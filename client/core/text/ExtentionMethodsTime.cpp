#include <chrono>

#include <fmt/format.h>

#include "client/core/text/ExtentionMethodsDevice.h"
#include "client/core/text/ExtentionMethodsText.h"
#include "client/core/text/UtcTimeText.h"

namespace tarvolo::ExtentionMethods {

std::variant<std::string, TimeTextError> ConvertUTCToLocal(std::string_view utcText) {
  const auto instant = ParseIsoDateTime(utcText);
  if (!instant) return TimeTextError{"Invalid UTC time string."};

  const auto seconds = std::chrono::floor<std::chrono::seconds>(*instant);
  const auto local = seconds + detail::UtcOffsetAt(seconds);
  const std::chrono::hh_mm_ss clock{local - std::chrono::floor<std::chrono::days>(local)};
  const auto hour24 = clock.hours().count();
  const auto hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
  const TimeFormat format = detail::CurrentTimeFormat();
  return fmt::format("{:02}:{:02} {}", hour12, clock.minutes().count(),
                     hour24 < 12 ? format.amDesignator : format.pmDesignator);
}

}  // namespace tarvolo::ExtentionMethods
