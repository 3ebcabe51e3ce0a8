#pragma once
// The text share of ExtentionMethods: short amounts for chip and money labels, ordinal ranks, local clock times
// and wrapped toast text, in the number format and time zone of the device in use.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "client/core/platform/DeviceFacts.h"

namespace tarvolo::ExtentionMethods {

// The device whose number format and time zone the formatting uses; null (the default) means the invariant
// culture and UTC. The facts must outlive their use here.
void UseDevice(const DeviceFacts* device);

// Short amount text: crores (" Cr"), lakhs (" L"), thousands ("K") or the amount itself.
std::string ToShortAmount(std::int64_t amount);
// The same for figures held as 32-bit numbers, with one decimal at most.
std::string ToShortAmount(std::int32_t amount);
// The wording of shop items: " Cror", " Lacs", " Thou". The flag has no effect.
std::string ToShortAmount(std::int64_t amount, bool inWords);

// n followed by its English ordinal suffix as superscript ("1<sup>st</sup>"); n < 1 is written plainly.
std::string GetOrdinalSuperscript(int n);

struct TimeTextError {
  std::string message;
};
// The clock time ("hh:mm" and the device's AM/PM designator) of a date and time in ISO 8601 form, converted to
// the device's time zone. A text without an offset is UTC.
std::variant<std::string, TimeTextError> ConvertUTCToLocal(std::string_view utcText);

// Breaks the text at spaces into lines of at most `width` characters (a longer word stands alone). Each line
// keeps the space after its last word.
std::string WrapText(std::string_view text, int width);

}  // namespace tarvolo::ExtentionMethods
