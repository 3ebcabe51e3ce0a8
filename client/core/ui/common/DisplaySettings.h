#pragma once
// The player's display choices, the four-colour deck and high contrast: kept in the installation's settings,
// applied to the stage's look at start and the moment a switch flips.

#include <string_view>

#include "client/core/platform/SettingsStore.h"
#include "client/core/runtime/Stage.h"
#include "client/core/runtime/widgets/Toggle.h"

namespace tarvolo {

class DisplaySettings {
 public:
  static constexpr std::string_view kFourColourDeckKey = "FourColourDeck";
  static constexpr std::string_view kHighContrastKey = "HighContrast";

  DisplaySettings(SettingsStore& settings, runtime::Stage& stage) : settings_(settings), stage_(stage) {}

  // The stored choices, on the stage.
  void ApplyStored();
  void SetFourColourDeck(bool on);
  void SetHighContrast(bool on);

  // Two switches on a screen (either may be null): they show the stored choices, and a flip stores and applies
  // its choice. The switches' screen may end before this object, not the other way round.
  void Bind(runtime::Toggle* fourColourDeck, runtime::Toggle* highContrast);

 private:
  void Store(std::string_view key, bool on);

  SettingsStore& settings_;
  runtime::Stage& stage_;
};

}  // namespace tarvolo
