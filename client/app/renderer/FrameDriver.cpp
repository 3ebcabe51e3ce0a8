/*
 * Runs the runtime from a single-shot timer that each tick arms again for as long as the frame
 * demand asks. A tick advances the runtime by the time since the last one, runs the ticked
 * callback, and then draws if a frame is needed. When the next tick is not simply one frame away,
 * the driver counts as sleeping, and an application-wide event filter calls Wake on the next
 * event.
 */
#include "client/app/renderer/FrameDriver.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>

namespace tarvolo::qt {

FrameDriver::FrameDriver(runtime::Runtime& runtime, std::function<void()> draw, std::function<void()> ticked)
    : runtime_(runtime), demand_(runtime), draw_(std::move(draw)), ticked_(std::move(ticked)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

FrameDriver::~FrameDriver() { Stop(); }

void FrameDriver::Start() {
  if (running_) return;
  running_ = true;
  clock_.start();
  lastNs_ = 0;
  sleeping_ = false;
  if (auto* application = QCoreApplication::instance()) application->installEventFilter(&filter_);
  TickIn(std::chrono::nanoseconds::zero());
}

void FrameDriver::Stop() {
  running_ = false;
  timer_.stop();
  sleeping_ = false;
  if (auto* application = QCoreApplication::instance()) application->removeEventFilter(&filter_);
}

void FrameDriver::Tick() {
  const qint64 now = clock_.nsecsElapsed();
  const auto elapsed = std::chrono::duration_cast<runtime::Duration>(std::chrono::nanoseconds(now - lastNs_));
  lastNs_ = now;
  sleeping_ = false;
  runtime_.Tick(elapsed);
  ++frames_;
  if (ticked_) ticked_();
  // Asked after the ticked callback, so that changes made there can still count for this frame.
  const bool drawn = demand_.FrameNeeded();
  if (drawn) {
    ++drawn_;
    if (draw_) draw_();
  }
  const std::optional<runtime::Duration> next = demand_.NextTickIn(drawn);
  // No next tick at all also compares unequal, so a stopped timer counts as sleeping too.
  sleeping_ = next != runtime::kFrameInterval;
  if (next) {
    TickIn(*next);
  } else {
    timer_.stop();
  }
}

void FrameDriver::TickIn(std::chrono::nanoseconds wait) {
  // Rounded up, so that the task is due when the timer fires.
  timer_.start(std::chrono::ceil<std::chrono::milliseconds>(std::max(wait, std::chrono::nanoseconds::zero())));
}

// A stream of events (pointer moves) costs no more than the frame pace.
void FrameDriver::Wake() {
  sleeping_ = false;
  const std::chrono::nanoseconds sinceTick(clock_.nsecsElapsed() - lastNs_);
  // Five milliseconds after a tick, the wait is the frame interval less five; after a longer sleep
  // it is negative, and TickIn raises it to zero.
  const std::chrono::nanoseconds wait = runtime::kFrameInterval - sinceTick;
  if (!timer_.isActive() || timer_.remainingTimeAsDuration() > wait) TickIn(wait);
}

bool FrameDriver::WakeFilter::eventFilter(QObject* receiver, QEvent* event) {
  const auto& quiet = driver_.quietReceivers_;
  // The driver's own timer is left out, since its timeout already leads to Tick and needs no wake.
  if (driver_.sleeping_ && receiver != &driver_.timer_ && std::find(quiet.begin(), quiet.end(), receiver) == quiet.end()) {
    driver_.Wake();
  }
  return QObject::eventFilter(receiver, event);
}

}  // namespace tarvolo::qt
