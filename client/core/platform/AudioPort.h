#pragma once
// Sound output: the clips the client ships, one-shot effects, looped players for music and ticks, and a pause of
// everything while a screen loads. Clips are named as the sound recipes name them ("btnClickClip", "bgMusic").

#include <memory>
#include <string>
#include <string_view>

namespace tarvolo {

// One player of one clip. It starts stopped, unmuted, at volume 1 and not looping; it stops when destroyed.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  // Takes a clip for the next Play; false, and nothing to play, when no such clip exists.
  virtual bool SetClip(std::string_view clip) = 0;
  virtual void SetLoop(bool loop) = 0;
  // 0 (silent) to 1 (full); values outside are clamped.
  virtual void SetVolume(float volume) = 0;
  // A muted player keeps playing silently, so unmuting a loop makes it heard at once.
  virtual void SetMuted(bool muted) = 0;
  virtual bool IsMuted() const = 0;
  // From the start of the clip; again while playing restarts it.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  // Whether its clip is playing (muted or not), or it is a loop waiting for a pause to end.
  virtual bool IsPlaying() const = 0;
};

class AudioPort {
 public:
  virtual ~AudioPort() = default;

  virtual bool HasClip(std::string_view clip) const = 0;
  // Plays the clip once at the volume (0 to 1) and forgets it; an unknown clip plays nothing.
  virtual void PlayOnce(std::string_view clip, float volume) = 0;
  virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
  // Pausing stops every sound; resuming starts again the loops that were playing. While paused, one-shots (and
  // players that do not loop) are dropped, and a loop asked to play starts at the resume.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace tarvolo
