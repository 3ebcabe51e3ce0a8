/*
 * Registers a factory for each of three game modes that has a table scene, under that scene's
 * name. The factory builds a GameSceneManager with the number of cards a hand holds in that mode:
 * four for Tv4, three for the other two.
 */
#include "client/core/table/screen/TableScreens.h"

#include "client/core/table/screen/GameSceneManager.h"
#include "client/core/table/socket/TableScenes.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {
namespace {

constexpr int kHandCards = 3;
constexpr int kFourCardHand = 4;

}  // namespace

void RegisterTableScreens(ScreenRegistry& screens, TableRequests& requests, int buildNumber) {
  for (const GameMode mode : {GameMode::Tv3, GameMode::Tv4, GameMode::TvJ}) {
    const std::optional<Scene> scene = TableSceneFor(mode);
    if (!scene) continue;
    const int cardCount = mode == GameMode::Tv4 ? kFourCardHand : kHandCards;
    // The factory keeps a reference to `requests`, which must therefore outlive it; the card count
    // and build number are copied.
    screens.Register(EnumName(*scene), [&requests, cardCount, buildNumber](
                                           const ScreenContext& context,
                                           runtime::WidgetBinder& widgets) -> std::unique_ptr<Screen> {
      return std::make_unique<GameSceneManager>(context, widgets, requests, cardCount, buildNumber);
    });
  }
}

}  // namespace tarvolo
