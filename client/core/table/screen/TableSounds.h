#pragma once
// Which sound each moment of the table makes: chips into the pot, a dealt seat, an exchanged card, a winner,
// a table button, a reached limit, and the own turn's tick, which runs from its beat until the turn passes.

#include "client/core/table/model/TableBeats.h"
#include "client/core/table/screen/SoundSetting.h"

namespace tarvolo::table {

class TableSounds {
 public:
  explicit TableSounds(SoundSetting& sound) : sound_(sound) {}

  void Play(const TableBeat& beat);

 private:
  void Hear(const SoundPlayed& beat);
  void Hear(const SeatDealt&) { sound_.PlaySoundEffect(SoundSetting::cardDelingSfx, kEffectVolume); }
  void Hear(const OwnExchange&) { sound_.PlaySoundEffect(SoundSetting::cardMoveSfx, kEffectVolume); }
  void Hear(const OpponentExchange&) { sound_.PlaySoundEffect(SoundSetting::cardMoveSfx, kEffectVolume); }
  void Hear(const TurnTick& beat);
  // A new turn, an ended ring or a reset silences the tick; the own turn's tick comes with its own beat.
  void Hear(const TurnTimerStarted&) { sound_.ChairTimerOffSfx(); }
  void Hear(const TurnTimerEnded&) { sound_.ChairTimerOffSfx(); }
  void Hear(const TurnTimersReset&) { sound_.ChairTimerOffSfx(); }
  template <class Beat>
  void Hear(const Beat&) {}

  static constexpr float kEffectVolume = 1.0F;

  SoundSetting& sound_;
};

}  // namespace tarvolo::table
