/*
 * Carries two display switches between the settings store and the stage's look: a flip changes the
 * look first and then saves the choice.
 */
#include "client/core/ui/common/DisplaySettings.h"

namespace tarvolo {

void DisplaySettings::ApplyStored() {
  runtime::StageLook look;
  // A key that was never stored reads as 0, so both choices start off.
  look.fourColourDeck = settings_.GetInt(kFourColourDeckKey, 0) == 1;
  look.highContrast = settings_.GetInt(kHighContrastKey, 0) == 1;
  stage_.SetLook(look);
}

void DisplaySettings::SetFourColourDeck(bool on) {
  // Starting from the current look keeps the other choice as it is.
  runtime::StageLook look = stage_.Look();
  look.fourColourDeck = on;
  stage_.SetLook(look);
  Store(kFourColourDeckKey, on);
}

void DisplaySettings::SetHighContrast(bool on) {
  runtime::StageLook look = stage_.Look();
  look.highContrast = on;
  stage_.SetLook(look);
  Store(kHighContrastKey, on);
}

void DisplaySettings::Bind(runtime::Toggle* fourColourDeck, runtime::Toggle* highContrast) {
  if (fourColourDeck) {
    // Set silently and before the listener is added, so showing the state does not store it again.
    fourColourDeck->SetIsOnWithoutNotify(stage_.Look().fourColourDeck);
    fourColourDeck->onValueChanged.AddListener([this](bool on) { SetFourColourDeck(on); });
  }
  if (highContrast) {
    highContrast->SetIsOnWithoutNotify(stage_.Look().highContrast);
    highContrast->onValueChanged.AddListener([this](bool on) { SetHighContrast(on); });
  }
}

void DisplaySettings::Store(std::string_view key, bool on) {
  settings_.SetInt(key, on ? 1 : 0);
  settings_.Save();
}

}  // namespace tarvolo
