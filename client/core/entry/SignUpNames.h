#pragma once
// The name a new account starts with, made just before pre-register and again before register: a prefix by login
// type ("Guest", "PlayerM", "PlayerE") and a six-digit number from 111111 up to, not including, 999999.

#include <functional>
#include <optional>
#include <string>

#include "common/wire/Enumerations.h"

namespace tarvolo {

// Draws a whole number from `from` up to, not including, `toExclusive`.
using RandomRange = std::function<int(int from, int toExclusive)>;

inline constexpr int kGeneratedNameFirstNumber = 111111;
inline constexpr int kGeneratedNameEndNumber = 999999;

// None for a login type without a prefix: the stored name stays as it is.
std::optional<std::string> GeneratedUserName(LoginType loginType, const RandomRange& draw);

}  // namespace tarvolo
