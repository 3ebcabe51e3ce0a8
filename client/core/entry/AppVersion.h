#pragma once
// Version texts compared component by component, as numbers: "1.10" is later than "1.9", "1.1" equals "1.1.0".
// Each component counts by its digits ("2-beta" is 2); a text with no digit at all is no version.

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolo {

class AppVersion {
 public:
  static std::optional<AppVersion> Parse(std::string_view text);

  std::strong_ordering operator<=>(const AppVersion& other) const;
  bool operator==(const AppVersion& other) const { return (*this <=> other) == std::strong_ordering::equal; }

 private:
  // Each component's digits without leading zeros ("" for zero), so that no size of number overflows.
  std::vector<std::string> components_;
};

}  // namespace tarvolo
