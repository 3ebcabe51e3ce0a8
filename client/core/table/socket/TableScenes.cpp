#include "client/core/table/socket/TableScenes.h"

namespace tarvolo {

std::optional<Scene> TableSceneFor(GameMode mode) {
  switch (mode) {
    case GameMode::Tv3: return Scene::GameScene;
    case GameMode::Tv4: return Scene::TV4GameScene;
    case GameMode::TvJ: return Scene::TVJGameScene;
  }
  return std::nullopt;
}

}  // namespace tarvolo
