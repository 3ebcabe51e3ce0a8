#include <cmath>

#include "client/core/text/ExtentionMethodsDevice.h"
#include "client/core/text/ExtentionMethodsText.h"
#include "client/core/text/NumberText.h"

namespace tarvolo::ExtentionMethods {
namespace {

// How one form writes a unit: decimals when the quotient is whole and when it is not, and the suffix.
struct UnitStyle {
  int wholeDecimals;
  int fractionDecimals;
  const char* suffix;
};

struct AmountForm {
  UnitStyle crores;
  UnitStyle lakhs;
  UnitStyle thousands;
};

constexpr AmountForm kLongForm{{0, 2, " Cr"}, {1, 2, " L"}, {0, 2, "K"}};
constexpr AmountForm kIntForm{{0, 1, " Cr"}, {1, 1, " L"}, {0, 1, "K"}};
constexpr AmountForm kWordForm{{0, 1, " Cror"}, {1, 1, " Lacs"}, {0, 1, " Thou"}};

std::string InUnit(std::int64_t amount, float unit, const UnitStyle& style, const NumberFormat& format) {
  const float quotient = static_cast<float>(amount) / unit;
  const bool whole = quotient == std::trunc(quotient);
  return FormatNumber(quotient, whole ? style.wholeDecimals : style.fractionDecimals, format) + style.suffix;
}

std::string Short(std::int64_t amount, const AmountForm& form) {
  const NumberFormat format = detail::CurrentNumberFormat();
  if (amount >= 10'000'000) return InUnit(amount, 10'000'000.0F, form.crores, format);
  if (amount >= 100'000) return InUnit(amount, 100'000.0F, form.lakhs, format);
  if (amount >= 1'000) return InUnit(amount, 1'000.0F, form.thousands, format);
  return FormatNumber(amount, format);
}

}  // namespace

std::string ToShortAmount(std::int64_t amount) { return Short(amount, kLongForm); }

std::string ToShortAmount(std::int32_t amount) { return Short(amount, kIntForm); }

std::string ToShortAmount(std::int64_t amount, bool) { return Short(amount, kWordForm); }

}  // namespace tarvolo::ExtentionMethods
