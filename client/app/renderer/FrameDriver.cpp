#include "client/app/renderer/FrameDriver.h"

#include <chrono>

namespace tarvolo::qt {

FrameDriver::FrameDriver(runtime::Runtime& runtime, std::function<void()> draw, std::function<void()> ticked)
    : runtime_(runtime), demand_(runtime), draw_(std::move(draw)), ticked_(std::move(ticked)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(runtime::kFrameInterval));
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void FrameDriver::Start() {
  clock_.start();
  lastNs_ = 0;
  timer_.start();
}

void FrameDriver::Stop() { timer_.stop(); }

void FrameDriver::Tick() {
  const qint64 now = clock_.nsecsElapsed();
  const auto elapsed = std::chrono::duration_cast<runtime::Duration>(std::chrono::nanoseconds(now - lastNs_));
  lastNs_ = now;
  runtime_.Tick(elapsed);
  ++frames_;
  if (ticked_) ticked_();
  if (!demand_.FrameNeeded()) return;
  ++drawn_;
  if (draw_) draw_();
}

}  // namespace tarvolo::qt
