#pragma once
// A player of one generated clip on QSoundEffect, for music and ticks. Without an audio output it keeps its
// settings and plays silence; the sound starts on the first Play after an output exists.

#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/platform/AudioPort.h"

namespace tarvolo::qt {

class QtAudioPlayer;

// What the players of one QtAudio share: the clip files, the pause, and who is alive to be paused.
struct QtAudioMixer {
  std::map<std::string, QUrl, std::less<>> clips;
  bool paused = false;
  std::vector<QtAudioPlayer*> players;

  // The file of a clip, or an empty URL when no such clip exists.
  QUrl ClipUrl(std::string_view clip) const;
  // Whether the device has an audio output to play on.
  static bool HasOutput();
};

class QtAudioPlayer final : public AudioPlayer {
 public:
  explicit QtAudioPlayer(std::shared_ptr<QtAudioMixer> mixer);
  ~QtAudioPlayer() override;
  QtAudioPlayer(const QtAudioPlayer&) = delete;
  QtAudioPlayer& operator=(const QtAudioPlayer&) = delete;

  bool SetClip(std::string_view clip) override;
  void SetLoop(bool loop) override;
  void SetVolume(float volume) override;
  void SetMuted(bool muted) override;
  bool IsMuted() const override { return muted_; }
  void Play() override;
  void Stop() override;
  bool IsPlaying() const override { return playing_; }

  // Called by the mixer's owner when every sound pauses or resumes.
  void OnPaused();
  void OnResumed();

 private:
  void StartSound();
  void DropEffect();

  std::shared_ptr<QtAudioMixer> mixer_;
  QUrl source_;
  bool loop_ = false;
  float volume_ = 1.0F;
  bool muted_ = false;
  bool playing_ = false;
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace tarvolo::qt
