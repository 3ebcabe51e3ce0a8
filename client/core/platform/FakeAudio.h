/*
 * Stands in for sound output by writing down requests instead of playing them. Each player writes
 * to a state record it shares with the players list, so a test can still inspect the record after
 * the player is gone. No time passes here: a started clip counts as playing until it is stopped or
 * its player destroyed, even when it does not loop.
 */
#pragma once
// Audio for tests: a set of known clips, and a record of what was played, how each player was set, and pauses.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/platform/AudioPort.h"

namespace tarvolo {

struct FakeAudioPlayerState {
  std::string clip;
  bool loop = false;
  float volume = 1.0F;
  bool muted = false;
  bool playing = false;
  int plays = 0;
  bool destroyed = false;
};

class FakeAudio final : public AudioPort {
 public:
  struct OneShot {
    std::string clip;
    float volume;
    bool operator==(const OneShot&) const = default;
  };

  class Player final : public AudioPlayer {
   public:
    Player(const FakeAudio& audio, std::shared_ptr<FakeAudioPlayerState> state)
        : audio_(audio), state_(std::move(state)) {}
    // Only the flags change; clip, volume and play count keep their last values for the test to
    // read.
    ~Player() override {
      state_->playing = false;
      state_->destroyed = true;
    }
    // An unknown clip also clears the earlier one, so a later Play does nothing. The playing flag
    // is left as it was.
    bool SetClip(std::string_view clip) override {
      const bool known = audio_.HasClip(clip);
      state_->clip = known ? std::string(clip) : std::string();
      return known;
    }
    void SetLoop(bool loop) override { state_->loop = loop; }
    void SetVolume(float volume) override { state_->volume = std::clamp(volume, 0.0F, 1.0F); }
    void SetMuted(bool muted) override { state_->muted = muted; }
    bool IsMuted() const override { return state_->muted; }
    // A restart while playing counts again, so two calls with a clip set give plays == 2.
    void Play() override {
      if (state_->clip.empty()) return;
      state_->playing = true;
      ++state_->plays;
    }
    void Stop() override { state_->playing = false; }
    bool IsPlaying() const override { return state_->playing; }

   private:
    // Read at each SetClip, so the FakeAudio must outlive its players when they are still given
    // clips.
    const FakeAudio& audio_;
    std::shared_ptr<FakeAudioPlayerState> state_;
  };

  bool HasClip(std::string_view clip) const override { return clips.contains(std::string(clip)); }
  // Recorded as asked: unknown clips are listed too, and the volume is not clamped, unlike a
  // player's, where 1.5 becomes 1.0.
  void PlayOnce(std::string_view clip, float volume) override { oneShots.push_back({std::string(clip), volume}); }
  std::unique_ptr<AudioPlayer> CreatePlayer() override {
    players.push_back(std::make_shared<FakeAudioPlayerState>());
    return std::make_unique<Player>(*this, players.back());
  }
  // Only the request is noted; players keep their playing flag, and one-shots are still recorded
  // during a pause.
  void SetPaused(bool paused) override { pauses.push_back(paused); }

  std::set<std::string, std::less<>> clips;
  std::vector<OneShot> oneShots;
  // Every player created, in order; a destroyed one stays listed with `destroyed` set.
  std::vector<std::shared_ptr<FakeAudioPlayerState>> players;
  std::vector<bool> pauses;
};

}  // namespace tarvolo
