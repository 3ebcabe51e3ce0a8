#pragma once
// A running summary of what the stage draws, for FrameDemand: a 64-bit hash that each node's placement and each
// drawn component's settings are added to. Equal summaries mean (but for a 2^-64 chance) that the stage draws
// alike; a widget that gains a field the renderer draws adds it in its AddDrawnState.

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "client/core/runtime/Geometry.h"

namespace tarvolo::runtime {

class DrawnState {
 public:
  DrawnState& Add(std::uint64_t value) {
    // The 64-bit mix of boost::hash_combine, which spreads small changes over every bit.
    hash_ ^= value + 0x9E3779B97F4A7C15ULL + (hash_ << 12) + (hash_ >> 4);
    return *this;
  }
  DrawnState& Add(float value) { return Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  DrawnState& Add(bool value) { return Add(static_cast<std::uint64_t>(value ? 1 : 2)); }
  DrawnState& Add(int value) { return Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
  DrawnState& Add(std::string_view text) { return Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(text))); }
  DrawnState& Add(const std::string& text) { return Add(std::string_view(text)); }
  DrawnState& Add(Vec2 v) { return Add(v.x).Add(v.y); }
  DrawnState& Add(Vec3 v) { return Add(v.x).Add(v.y).Add(v.z); }
  DrawnState& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }

  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0;
};

}  // namespace tarvolo::runtime
