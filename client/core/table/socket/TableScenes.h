#pragma once
// Each variant's table is a scene of its own.

#include <optional>
#include <string_view>

#include "common/wire/Enumerations.h"

namespace tarvolo {

// The table scene of a variant; none for a mode that is no variant.
std::optional<Scene> TableSceneFor(GameMode mode);
// The scene's name, as scenes are loaded by.
std::string_view SceneName(Scene scene);

}  // namespace tarvolo
