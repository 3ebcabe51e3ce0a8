#pragma once
// The frame loop. One Runtime drives the client core: each Tick is one frame. A frame starts the components that
// have not started yet, runs the timed tasks that fall due in order at their exact moments (the clock reads each
// task's due moment while it runs), then the per-frame tasks with the frame's delta time, then the tweens.
//
// Production calls Tick about 60 times a second with the measured real time; tests call Advance on the virtual
// clock, which ticks frames of kFrameInterval and ends exactly at the requested moment.

#include "client/core/runtime/Clock.h"
#include "client/core/runtime/Input.h"
#include "client/core/runtime/Stage.h"
#include "client/core/runtime/TaskScheduler.h"
#include "client/core/runtime/Time.h"
#include "client/core/runtime/Tween.h"

namespace tarvolo::runtime {

class Runtime {
 public:
  Runtime() = default;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The client core's runtime, or null without a core (defined with the core).
  static Runtime* Current();

  const Clock& clock() const { return clock_; }
  Clock& clock() { return clock_; }
  TaskScheduler& tasks() { return tasks_; }
  TweenEngine& tweens() { return tweens_; }
  Stage& stage() { return stage_; }
  Input& input() { return input_; }

  // One frame lasting `realElapsed` of real time (a negative span counts as 0).
  void Tick(Duration realElapsed);

  // Virtual clock: frames of `frame` until exactly `total` has passed (the last frame may be shorter).
  void Advance(Duration total, Duration frame = kFrameInterval);
  void AdvanceSeconds(double seconds) { Advance(FromSeconds(seconds)); }

 private:
  void RunDueTasks(Duration realStart, Duration realEnd, Duration gameStart, Duration gameEnd, double scale);

  Clock clock_;
  TaskScheduler tasks_{clock_};
  TweenEngine tweens_{clock_};
  Stage stage_;
  Input input_{stage_};
};

}  // namespace tarvolo::runtime
