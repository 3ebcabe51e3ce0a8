#pragma once
// Ticks the client runtime about 60 times a second with the real time that passed, then asks the view to draw
// the new frame. The only timer of the front-end.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "client/core/runtime/Runtime.h"

namespace tarvolo::qt {

class FrameDriver {
 public:
  FrameDriver(runtime::Runtime& runtime, std::function<void()> afterTick);

  void Start();
  void Stop();
  std::uint64_t Frames() const { return frames_; }

 private:
  void Tick();

  runtime::Runtime& runtime_;
  std::function<void()> afterTick_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastNs_ = 0;
  std::uint64_t frames_ = 0;
};

}  // namespace tarvolo::qt
