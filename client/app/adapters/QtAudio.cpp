/*
 * Plays named clips in two ways that share one mixer. A one-shot is a sound effect that deletes
 * itself when it ends, fails or reaches its time limit, while a lasting player is handed to the
 * caller and registers itself in the mixer. The mixer's pause flag is read by both, and a pause
 * ends one-shots for good but lets looped players start again.
 */
#include "client/app/adapters/QtAudio.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <algorithm>

namespace tarvolo::qt {

namespace {

Q_LOGGING_CATEGORY(lcAudio, "tarvolo.audio")

std::map<std::string, QUrl, std::less<>> ClipsIn(const QString& folder) {
  std::map<std::string, QUrl, std::less<>> clips;
  const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.wav")}, QDir::Files | QDir::Readable);
  for (const QFileInfo& file : files) {
    // The key is the name without its last suffix, so "tick.low.wav" is the clip "tick.low"; when
    // two files give the same key, the first one listed is kept.
    clips.emplace(file.completeBaseName().toStdString(), QUrl::fromLocalFile(file.absoluteFilePath()));
  }
  return clips;
}

}  // namespace

QString QtAudio::DefaultSoundFolder() {
  // An installed program's clips are in <prefix>/share/tarvolo/sounds, beside <prefix>/bin.
  const QString installed =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/tarvolo/sounds"));
  if (!ClipsIn(installed).empty()) return installed;
  return QStringLiteral(TARVOLO_SOUND_DIR);
}

QtAudio::QtAudio(const QString& soundFolder)
    : mixer_(std::make_shared<QtAudioMixer>()), oneShots_(std::make_unique<QObject>()) {
  mixer_->clips = ClipsIn(soundFolder);
  if (mixer_->clips.empty()) {
    qCWarning(lcAudio, "no sound clips in %s: the client is silent", qUtf8Printable(soundFolder));
  } else if (!QtAudioMixer::HasOutput()) {
    qCInfo(lcAudio, "no audio output: the %zu clips play silence", mixer_->clips.size());
  }
}

QtAudio::~QtAudio() = default;

bool QtAudio::HasClip(std::string_view clip) const { return !mixer_->ClipUrl(clip).isEmpty(); }

void QtAudio::PlayOnce(std::string_view clip, float volume) {
  const QUrl source = mixer_->ClipUrl(clip);
  // A one-shot asked for during a pause is dropped, not kept for later.
  if (source.isEmpty() || mixer_->paused || !QtAudioMixer::HasOutput()) return;

  auto* effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), oneShots_.get());
  effect->setSource(source);
  effect->setVolume(std::clamp(volume, 0.0F, 1.0F));
  // Deleting is deferred because the effect is still emitting its own signal here.
  QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
    if (!effect->isPlaying()) effect->deleteLater();
  });
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
    if (effect->status() == QSoundEffect::Error) effect->deleteLater();
  });
  // An output that stalls would keep the effect "playing" for ever.
  QTimer::singleShot(kOneShotLimitMs, effect, &QObject::deleteLater);
  effect->play();
}

// The player shares ownership of the mixer, so it may outlive this object and still unregister
// itself.
std::unique_ptr<AudioPlayer> QtAudio::CreatePlayer() { return std::make_unique<QtAudioPlayer>(mixer_); }

void QtAudio::SetPaused(bool paused) {
  if (paused == mixer_->paused) return;
  // The flag changes before the players are told: their effects report a stop while it is set, and
  // a player ignores that report, so a loop remembers that it has to resume.
  mixer_->paused = paused;
  if (paused) {
    for (QSoundEffect* effect : oneShots_->findChildren<QSoundEffect*>(Qt::FindDirectChildrenOnly)) {
      effect->stop();
      effect->deleteLater();
    }
  }
  for (QtAudioPlayer* player : mixer_->players) {
    if (paused) {
      player->OnPaused();
    } else {
      player->OnResumed();
    }
  }
}

int QtAudio::OneShotsHeld() const {
  return static_cast<int>(oneShots_->findChildren<QSoundEffect*>(Qt::FindDirectChildrenOnly).size());
}

}  // namespace tarvolo::qt
