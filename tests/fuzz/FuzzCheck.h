#pragma once
// What the fuzz targets share: a check that stops the run with a message (libFuzzer then keeps the input),
// and a comparison of JSON values that also tells number kinds apart.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarvolo::fuzz {

// Stops the run when a decoder broke a promise of its header: the input is then a case for the ordinary tests.
inline void Require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// Equal values of equal kinds throughout, keys in the same order (an unsigned 5 and a signed 5 compare
// equal as JSON, but not here).
template <class Json>
bool SameJson(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!SameJson(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
      if (left.key() != right.key() || !SameJson(left.value(), right.value())) return false;
    }
    return true;
  }
  return a == b;
}

inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tarvolo::fuzz
