#pragma once
// The audio port on Qt Multimedia: the clips are the generated "<name>.wav" files of one sound folder, one-shots
// and looped players play on QSoundEffect. Where the device has no audio output (a server, a container, CI)
// every call returns at once and plays silence.

#include <QObject>
#include <QString>
#include <memory>

#include "client/app/adapters/QtAudioPlayer.h"
#include "client/core/platform/AudioPort.h"

namespace tarvolo::qt {

class QtAudio final : public AudioPort {
 public:
  // A one-shot is let go once it ends, or at the latest this long after it started.
  static constexpr int kOneShotLimitMs = 30'000;

  // The application's sound folder: share/tarvolo/sounds of an installed application when it holds clips,
  // otherwise the folder the build generated the clips into.
  static QString DefaultSoundFolder();

  // The clips are the ".wav" files in the folder when the audio is built; a missing folder gives none.
  explicit QtAudio(const QString& soundFolder);
  ~QtAudio() override;
  QtAudio(const QtAudio&) = delete;
  QtAudio& operator=(const QtAudio&) = delete;

  bool HasClip(std::string_view clip) const override;
  void PlayOnce(std::string_view clip, float volume) override;
  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  void SetPaused(bool paused) override;

  int ClipCount() const { return static_cast<int>(mixer_->clips.size()); }
  // One-shots currently held (playing, or not yet let go).
  int OneShotsHeld() const;

 private:
  std::shared_ptr<QtAudioMixer> mixer_;
  // Parent of the one-shot effects, so a pause or the end of the audio ends them all.
  std::unique_ptr<QObject> oneShots_;
};

}  // namespace tarvolo::qt
