/*
 * Parses a version text into digit strings and orders two versions by them. Parsing strips leading
 * zeros and trailing zero components, and the comparison relies on the first of these.
 */
#include "client/core/entry/AppVersion.h"

#include <algorithm>
#include <utility>

namespace tarvolo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::strong_ordering CompareComponents(const std::string& a, const std::string& b) {
  // Without leading zeros the longer string is the larger number: "10" beats "9" by length, and
  // text order decides only between equal lengths.
  if (a.size() != b.size()) return a.size() <=> b.size();
  const int order = a.compare(b);
  return order <=> 0;
}

}  // namespace

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
  if (std::none_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  AppVersion version;
  std::string component;
  for (const char c : text) {
    // For "1.0.0" the components are "1", "" and "", and the empty ones at the end are then
    // removed, leaving just "1".
    if (c == '.') {
      version.components_.push_back(std::exchange(component, {}));
    } else if (IsDigit(c) && !(component.empty() && c == '0')) {
      component.push_back(c);
    }
  }
  version.components_.push_back(component);
  while (!version.components_.empty() && version.components_.back().empty()) version.components_.pop_back();
  return version;
}

std::strong_ordering AppVersion::operator<=>(const AppVersion& other) const {
  const std::size_t count = std::max(components_.size(), other.components_.size());
  static const std::string zero;
  for (std::size_t i = 0; i < count; ++i) {
    // A missing component counts as zero.
    const std::string& mine = i < components_.size() ? components_[i] : zero;
    const std::string& theirs = i < other.components_.size() ? other.components_[i] : zero;
    if (const auto order = CompareComponents(mine, theirs); order != 0) return order;
  }
  return std::strong_ordering::equal;
}

}  // namespace tarvolo
