#pragma once
// Each variant's table is a scene of its own.

#include <optional>

#include "common/wire/Enumerations.h"

namespace tarvolo {

// The table scene of a variant; none for a mode that is no variant. Scenes load by their enumerator's name.
std::optional<Scene> TableSceneFor(GameMode mode);

}  // namespace tarvolo
