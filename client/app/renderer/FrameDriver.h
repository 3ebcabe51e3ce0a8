#pragma once
// Ticks the client runtime about 60 times a second with the real time that passed, so its tasks and tweens keep
// their moments, and asks the view to draw only the frames that show something new (a still screen draws
// nothing). The only timer of the front-end.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "client/core/runtime/FrameDemand.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::qt {

class FrameDriver {
 public:
  // `draw` asks the view for a new frame; `ticked`, when given, runs after every tick (drawn or not).
  FrameDriver(runtime::Runtime& runtime, std::function<void()> draw, std::function<void()> ticked = {});

  void Start();
  void Stop();
  // Frames ticked, and the frames among them that were drawn.
  std::uint64_t Frames() const { return frames_; }
  std::uint64_t DrawnFrames() const { return drawn_; }

 private:
  void Tick();

  runtime::Runtime& runtime_;
  runtime::FrameDemand demand_;
  std::function<void()> draw_;
  std::function<void()> ticked_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastNs_ = 0;
  std::uint64_t frames_ = 0;
  std::uint64_t drawn_ = 0;
};

}  // namespace tarvolo::qt
