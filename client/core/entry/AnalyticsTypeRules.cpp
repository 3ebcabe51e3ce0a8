/*
 * Converts the parameters of one event into the lists that the two sinks accept. Each public
 * function walks the parameters in order, sends the value through a visitor with its own rules and
 * keeps what comes back. An empty optional drops that one parameter, while the others still go
 * out. Keys are copied unchanged, so a repeated key stays repeated.
 */
#include "client/core/entry/AnalyticsTypeRules.h"

#include <optional>
#include <string>

#include "client/core/model/Log.h"

namespace tarvolo {
namespace {

// Joins several lambdas into one callable for std::visit, so that overload resolution picks the
// branch for the type held.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

void WarnUnsupported(const std::string& key) { Log("Unsupported parameter type for key: " + key); }

// The generic last lambda takes what has no exact overload: a bool, the other-value type and the
// empty value. A bool does not slip into the integer branches, because the generic lambda matches
// it without a conversion.
std::optional<FirebaseParameterValue> ForFirebase(const AnalyticsValue& value) {
  return std::visit(
      Overloaded{
          [](const std::string& text) -> std::optional<FirebaseParameterValue> { return text; },
          [](std::int32_t number) -> std::optional<FirebaseParameterValue> {
            return static_cast<std::int64_t>(number);
          },
          [](std::int64_t number) -> std::optional<FirebaseParameterValue> { return number; },
          [](float number) -> std::optional<FirebaseParameterValue> { return static_cast<double>(number); },
          [](double number) -> std::optional<FirebaseParameterValue> { return number; },
          [](const auto&) -> std::optional<FirebaseParameterValue> { return std::nullopt; },
      },
      value);
}

// Only the empty value yields nothing here. A 64-bit integer leaves as decimal text, so 5000000000
// becomes "5000000000", while a 32-bit one stays a number.
std::optional<MixpanelPropertyValue> ForMixpanel(const AnalyticsValue& value) {
  return std::visit(
      Overloaded{
          [](std::monostate) -> std::optional<MixpanelPropertyValue> { return std::nullopt; },
          [](const std::string& text) -> std::optional<MixpanelPropertyValue> { return text; },
          [](std::int32_t number) -> std::optional<MixpanelPropertyValue> { return number; },
          [](std::int64_t number) -> std::optional<MixpanelPropertyValue> { return std::to_string(number); },
          [](float number) -> std::optional<MixpanelPropertyValue> { return static_cast<double>(number); },
          [](double number) -> std::optional<MixpanelPropertyValue> { return number; },
          [](bool flag) -> std::optional<MixpanelPropertyValue> { return flag; },
          [](const AnalyticsOtherValue& other) -> std::optional<MixpanelPropertyValue> { return other.text; },
      },
      value);
}

}  // namespace

std::vector<FirebaseParameter> FirebaseParameters(const AnalyticsParameters& parameters) {
  std::vector<FirebaseParameter> converted;
  for (const AnalyticsParameter& parameter : parameters) {
    if (auto value = ForFirebase(parameter.value)) {
      converted.push_back({parameter.key, std::move(*value)});
    } else {
      WarnUnsupported(parameter.key);
    }
  }
  return converted;
}

std::vector<MixpanelProperty> MixpanelProperties(const AnalyticsParameters& parameters) {
  std::vector<MixpanelProperty> converted;
  for (const AnalyticsParameter& parameter : parameters) {
    // Skipped without a warning, unlike in FirebaseParameters.
    if (auto value = ForMixpanel(parameter.value)) converted.push_back({parameter.key, std::move(*value)});
  }
  return converted;
}

}  // namespace tarvolo
