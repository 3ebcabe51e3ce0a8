#pragma once
// The sprite names of the table's art: card faces by code, avatars by number.

#include <string>
#include <string_view>

namespace tarvolo::table {

inline std::string CardSprite(std::string_view code) { return "Cards/" + std::string(code); }
inline std::string AvatarSprite(int avatar) { return "Avatars/" + std::to_string(avatar); }

}  // namespace tarvolo::table
