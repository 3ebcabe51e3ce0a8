/*
 * Advances real and game time by one frame and runs the work due in it. Tick fixes the frame's end
 * on both clocks, RunDueTasks moves the clocks from one due task to the next, and the frame tasks
 * and tweens then see the end time. Advance repeats Tick in fixed steps.
 */
#include "client/core/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace tarvolo::runtime {
namespace {

Duration Scaled(Duration span, double scale) {
  return Duration(static_cast<Duration::rep>(std::llround(static_cast<double>(span.count()) * scale)));
}

}  // namespace

void Runtime::Tick(Duration realElapsed) {
  realElapsed = std::max(realElapsed, Duration::zero());
  // Read once, so a task that changes the time scale affects the next frame, not this one.
  const double scale = clock_.timeScale_;
  const Duration realStart = clock_.realNow_;
  const Duration gameStart = clock_.gameNow_;
  const Duration realEnd = realStart + realElapsed;
  const Duration gameEnd = gameStart + Scaled(realElapsed, scale);

  clock_.unscaledDeltaTime_ = realElapsed;
  clock_.deltaTime_ = gameEnd - gameStart;
  ++clock_.frameCount_;

  input_.BeginFrame();
  stage_.RunPendingStarts();
  RunDueTasks(realStart, realEnd, gameStart, gameEnd, scale);

  // The clocks may still stand at the last task's due moment, so they are moved to the frame's end
  // before per-frame work reads them.
  clock_.realNow_ = realEnd;
  clock_.gameNow_ = gameEnd;
  tasks_.RunFrameTasks();
  tweens_.Update();
}

// Both queues are asked again after each task, so a task scheduled by another within this frame
// still runs in it. At scale 0.5, a game task due 4 units in maps to real 8 and runs before a real
// task due at 10. Ties go to the real task.
void Runtime::RunDueTasks(Duration realStart, Duration realEnd, Duration gameStart, Duration gameEnd, double scale) {
  for (;;) {
    const auto realDue = tasks_.NextDue(TimeKind::Real);
    const auto gameDue = tasks_.NextDue(TimeKind::Game);
    const bool realReady = realDue && *realDue <= realEnd;
    const bool gameReady = gameDue && *gameDue <= gameEnd;
    if (!realReady && !gameReady) return;

    // The real moment at which the game task falls due within this frame.
    Duration gameDueInReal = realEnd;
    if (gameReady && scale > 0.0) {
      const double offset = std::ceil(static_cast<double>((*gameDue - gameStart).count()) / scale);
      gameDueInReal = std::min(realEnd, realStart + Duration(static_cast<Duration::rep>(offset)));
    }

    if (realReady && (!gameReady || *realDue <= gameDueInReal)) {
      // The max keeps time from stepping back when a task is overdue.
      clock_.realNow_ = std::max(clock_.realNow_, *realDue);
      clock_.gameNow_ =
          std::max(clock_.gameNow_, std::min(gameEnd, gameStart + Scaled(clock_.realNow_ - realStart, scale)));
      tasks_.RunNext(TimeKind::Real);
    } else {
      clock_.gameNow_ = std::max(clock_.gameNow_, *gameDue);
      clock_.realNow_ = std::max(clock_.realNow_, gameDueInReal);
      tasks_.RunNext(TimeKind::Game);
    }
  }
}

void Runtime::Advance(Duration total, Duration frame) {
  // A zero or negative step would never use up the total.
  if (frame <= Duration::zero()) frame = kFrameInterval;
  while (total > Duration::zero()) {
    const Duration step = std::min(frame, total);
    Tick(step);
    total -= step;
  }
}

}  // namespace tarvolo::runtime
