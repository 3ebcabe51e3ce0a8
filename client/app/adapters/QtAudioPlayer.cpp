#include "client/app/adapters/QtAudioPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <algorithm>

namespace tarvolo::qt {

QUrl QtAudioMixer::ClipUrl(std::string_view clip) const {
  const auto found = clips.find(clip);
  return found == clips.end() ? QUrl() : found->second;
}

bool QtAudioMixer::HasOutput() { return !QMediaDevices::defaultAudioOutput().isNull(); }

QtAudioPlayer::QtAudioPlayer(std::shared_ptr<QtAudioMixer> mixer) : mixer_(std::move(mixer)) {
  mixer_->players.push_back(this);
}

QtAudioPlayer::~QtAudioPlayer() {
  DropEffect();
  std::erase(mixer_->players, this);
}

bool QtAudioPlayer::SetClip(std::string_view clip) {
  const QUrl source = mixer_->ClipUrl(clip);
  if (source != source_) {
    Stop();
    DropEffect();
    source_ = source;
  }
  return !source_.isEmpty();
}

void QtAudioPlayer::SetLoop(bool loop) {
  loop_ = loop;
  if (effect_) effect_->setLoopCount(loop_ ? QSoundEffect::Infinite : 1);
}

void QtAudioPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0F, 1.0F);
  if (effect_) effect_->setVolume(volume_);
}

void QtAudioPlayer::SetMuted(bool muted) {
  muted_ = muted;
  if (effect_) effect_->setMuted(muted_);
}

void QtAudioPlayer::Play() {
  if (source_.isEmpty()) return;
  if (mixer_->paused) {
    // A loop starts when the pause ends; a single play is dropped, like a one-shot.
    playing_ = loop_;
    return;
  }
  StartSound();
}

void QtAudioPlayer::Stop() {
  playing_ = false;
  if (effect_) effect_->stop();
}

void QtAudioPlayer::OnPaused() {
  if (effect_) effect_->stop();
  if (!loop_) playing_ = false;
}

void QtAudioPlayer::OnResumed() {
  if (playing_) StartSound();
}

void QtAudioPlayer::DropEffect() {
  // A sound effect stops as it ends, and the player must not hear of it then.
  if (effect_) QObject::disconnect(effect_.get(), nullptr, nullptr, nullptr);
  effect_.reset();
}

void QtAudioPlayer::StartSound() {
  if (!QtAudioMixer::HasOutput()) {
    // Silence: a loop counts as playing, a single play is over at once.
    playing_ = loop_;
    return;
  }
  if (!effect_) {
    effect_ = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
    effect_->setSource(source_);
    QObject::connect(effect_.get(), &QSoundEffect::playingChanged, effect_.get(), [this] {
      if (!mixer_->paused) playing_ = effect_->isPlaying();
    });
  }
  effect_->setLoopCount(loop_ ? QSoundEffect::Infinite : 1);
  effect_->setVolume(volume_);
  effect_->setMuted(muted_);
  playing_ = true;
  effect_->play();
}

}  // namespace tarvolo::qt
