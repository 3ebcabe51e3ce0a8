/*
 * Runs an automation session from a timer on the event loop, feeding it lines from standard input
 * or from a script given up front. Once the session yields a status, the runner stops, keeps it
 * and passes it to the window's finish callback. If the application quits first, StatusAtQuit
 * interrupts the session instead. A non-zero status also saves a picture of the window.
 */
#include "client/app/automation/AutomationRunner.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace tarvolo::qt {

namespace {

Q_LOGGING_CATEGORY(lcAutomation, "tarvolo.automation")

// Often enough that a wait ends within a frame of what it waits for.
constexpr std::chrono::milliseconds kPollInterval{10};

}  // namespace

AutomationRunner::AutomationRunner(AutomationScript script, runtime::Runtime& runtime, Window window)
    : folder_(std::move(script.folder)),
      window_(std::move(window)),
      session_(script.fromStandardInput ? automation::AutomationSession(runtime, *this)
                                        : automation::AutomationSession(std::move(script.lines), runtime, *this)) {
  if (script.fromStandardInput) input_ = std::make_unique<StandardInputLines>();
  timer_.setInterval(kPollInterval);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
}

void AutomationRunner::Start() {
  // Poll reads the clock, so it starts before the timer.
  clock_.start();
  timer_.start();
}

void AutomationRunner::Poll() {
  if (input_) {
    StandardInputLines::Taken taken = input_->Take();
    // Lines go in before the end is announced, as the last ones can arrive together with it.
    for (std::string& line : taken.lines) session_.AddLine(std::move(line));
    if (taken.ended) {
      session_.EndScript();
      input_.reset();
    }
  }
  const auto now = std::chrono::duration_cast<runtime::Duration>(std::chrono::nanoseconds(clock_.nsecsElapsed()));
  const std::optional<int> status = session_.Poll(now);
  if (!status) {
    PollAgainAfter(session_.SleepLeft(now));
    return;
  }
  timer_.stop();
  // Set before finish is called, so that StatusAtQuit knows the script has ended and keeps the
  // loop's own status.
  status_ = status;
  if (*status != 0) SaveFailureFrame();
  window_.finish(*status);
}

void AutomationRunner::PollAgainAfter(std::optional<runtime::Duration> sleepLeft) {
  // Rounded up so the timer does not fire before the sleep is over: 250.4 ms waits 251, while 2.3
  // ms is raised to 10.
  const auto wait = sleepLeft ? std::max(std::chrono::ceil<std::chrono::milliseconds>(*sleepLeft), kPollInterval)
                              : kPollInterval;
  // Setting the interval restarts a running timer, so it is left alone when nothing changes.
  if (timer_.intervalAsDuration() != wait) timer_.setInterval(wait);
}

int AutomationRunner::StatusAtQuit(int loopStatus) {
  if (status_) return loopStatus;
  timer_.stop();
  status_ = session_.Interrupt("the application quit before the script ended");
  if (*status_ != 0) SaveFailureFrame();
  // A failed script outweighs the loop's status; a zero leaves that status standing.
  return *status_ != 0 ? *status_ : loopStatus;
}

// A frame that cannot be saved is just logged and does not alter the status.
void AutomationRunner::SaveFailureFrame() {
  const QString failure = folder_.absoluteFilePath(QLatin1String(kFailureFrame));
  if (const auto why = SaveFrameAt(failure)) {
    qCWarning(lcAutomation, "%s", why->c_str());
  } else {
    qCInfo(lcAutomation, "the frame at the failure is in %s", qUtf8Printable(failure));
  }
}

void AutomationRunner::Answer(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Flushed line by line so that a program reading through a pipe gets the answer at once.
  std::fflush(stdout);
  if (window_.commandDone) window_.commandDone();
}

// A relative name lands in the script's folder; an absolute one is used as it is.
std::optional<std::string> AutomationRunner::SaveFrame(const std::string& file) {
  return SaveFrameAt(folder_.absoluteFilePath(QString::fromStdString(file)));
}

// Returns nothing on success and the reason on failure. Missing folders are created, and the
// format is PNG whatever the file's extension.
std::optional<std::string> AutomationRunner::SaveFrameAt(const QString& path) {
  const QImage frame = window_.grabFrame();
  if (frame.isNull()) return "the window has no frame to save";
  const QFileInfo target(path);
  if (!QDir().mkpath(target.absolutePath()) || !frame.save(path, "PNG")) {
    return "the frame could not be saved to " + path.toStdString();
  }
  return std::nullopt;
}

}  // namespace tarvolo::qt
