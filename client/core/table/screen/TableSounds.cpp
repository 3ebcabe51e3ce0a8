/*
 * Turns table beats into calls on the sound settings. Play visits the beat and overload resolution
 * picks the Hear for its type; a type without its own overload falls to the empty template and
 * makes no sound.
 */
#include "client/core/table/screen/TableSounds.h"

#include <variant>

namespace tarvolo::table {

void TableSounds::Play(const TableBeat& beat) {
  std::visit([this](const auto& heard) { Hear(heard); }, beat);
}

void TableSounds::Hear(const SoundPlayed& beat) {
  switch (beat.sound) {
    case TableSound::PlaceBet:
      sound_.PlaySoundEffect(SoundSetting::placeBetSfx, kEffectVolume);
      return;
    case TableSound::ReachMax:
      sound_.PlaySoundEffect(SoundSetting::reachMaxChalSfx, kEffectVolume);
      return;
    case TableSound::Winner:
      sound_.PlaySoundEffect(SoundSetting::winnerSfx, kEffectVolume);
      return;
    case TableSound::ButtonClick:
      sound_.PlaySoundEffect(SoundSetting::gameButtonClick, kEffectVolume);
      return;
  }
}

void TableSounds::Hear(const TurnTick& beat) {
  if (!beat.on) {
    sound_.ChairTimerOffSfx();
    return;
  }
  // The volume is set first, so the tick does not start at the volume of an earlier beat.
  sound_.SetChairTimerVolume(beat.volume);
  sound_.ChairTimerOnSfx();
}

}  // namespace tarvolo::table
