#pragma once
// Ticks the client runtime with the real time that passed, so its tasks and tweens keep their moments, and asks
// the view to draw only the frames that show something new. While something moves it ticks about 60 times a
// second; on a still screen it sleeps until the next timed task falls due, and any event the application
// receives meanwhile (input, network, a queued call) wakes it for a tick at once. The only timer of the front-end.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "client/core/runtime/FrameDemand.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::qt {

class FrameDriver {
 public:
  // `draw` asks the view for a new frame; `ticked`, when given, runs after every tick (drawn or not).
  FrameDriver(runtime::Runtime& runtime, std::function<void()> draw, std::function<void()> ticked = {});
  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // Starts ticking at once; a driver already running keeps its pace.
  void Start();
  void Stop();
  bool Running() const { return running_; }
  // Frames ticked, and the frames among them that were drawn.
  std::uint64_t Frames() const { return frames_; }
  std::uint64_t DrawnFrames() const { return drawn_; }
  // Whether the driver waits for the next timed task or an event, with no frame pace running.
  bool Sleeping() const { return sleeping_; }
  // Ends a sleep: the next tick comes at once, or a frame after the last one at the soonest.
  void Wake();
  // Events for `receiver` leave the driver asleep: its owner calls Wake itself when it changes the stage.
  void SleepThrough(const QObject& receiver) { quietReceivers_.push_back(&receiver); }

 private:
  // Sees every event the application delivers, to end a sleep.
  class WakeFilter : public QObject {
   public:
    explicit WakeFilter(FrameDriver& driver) : driver_(driver) {}
    bool eventFilter(QObject* receiver, QEvent* event) override;

   private:
    FrameDriver& driver_;
  };

  void Tick();
  void TickIn(std::chrono::nanoseconds wait);

  runtime::Runtime& runtime_;
  runtime::FrameDemand demand_;
  std::function<void()> draw_;
  std::function<void()> ticked_;
  QTimer timer_;
  WakeFilter filter_{*this};
  QElapsedTimer clock_;
  qint64 lastNs_ = 0;
  std::vector<const QObject*> quietReceivers_;
  bool running_ = false;
  bool sleeping_ = false;
  std::uint64_t frames_ = 0;
  std::uint64_t drawn_ = 0;
};

}  // namespace tarvolo::qt
