#pragma once
// Runs an automation script in the application (from standard input, as its lines come): polls the core's automation session on the UI thread with the
// real time, prints each answer on standard output, saves screenshots of the window, moves the pointer and
// resizes the window through the window's own calls, and at the end hands over the exit status (after saving
// the window as automation-failure.png beside the script when a command failed).

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/app/automation/AutomationScript.h"
#include "client/app/automation/StandardInputLines.h"
#include "client/core/automation/AutomationSession.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::qt {

class AutomationRunner : public automation::AutomationHost {
 public:
  struct Window {
    std::function<std::string()> currentScene;
    std::function<QImage()> grabFrame;
    std::function<void(runtime::Vec2 designPoint)> hoverAt;
    std::function<void(automation::WindowSize)> requestSize;
    std::function<automation::WindowSize()> size;
    std::function<void(int status)> finish;
    // After each command: the frame loop ticks, so the stage takes up what the command did.
    std::function<void()> commandDone;
  };

  AutomationRunner(AutomationScript script, runtime::Runtime& runtime, Window window);

  void Start();
  // The timer that polls the script, whose events change nothing by themselves.
  const QObject& PollTimer() const { return timer_; }
  // The exit status when the application's event loop has ended with `loopStatus`: the script's own when it
  // ended the loop, otherwise 1 after its unfinished command fails (and the failure frame is saved).
  int StatusAtQuit(int loopStatus);

  void Answer(std::string_view line) override;
  std::string CurrentScene() const override { return window_.currentScene(); }
  std::optional<std::string> SaveFrame(const std::string& file) override;
  void HoverAt(runtime::Vec2 point) override { window_.hoverAt(point); }
  void RequestWindowSize(automation::WindowSize size) override { window_.requestSize(size); }
  automation::WindowSize CurrentWindowSize() const override { return window_.size(); }

  static constexpr const char* kFailureFrame = "automation-failure.png";

 private:
  void Poll();
  // The next poll: at the end of a running sleep, otherwise soon enough that a wait ends within a frame.
  void PollAgainAfter(std::optional<runtime::Duration> sleepLeft);
  void SaveFailureFrame();
  std::optional<std::string> SaveFrameAt(const QString& path);

  QDir folder_;
  Window window_;
  automation::AutomationSession session_;
  std::unique_ptr<StandardInputLines> input_;  // for a script from standard input
  QTimer timer_;
  QElapsedTimer clock_;
  std::optional<int> status_;
};

}  // namespace tarvolo::qt
