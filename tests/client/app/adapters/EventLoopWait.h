#pragma once
// Runs the Qt event loop until a condition holds or a generous deadline passes (a safety net against a hang,
// not a measure of speed).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace tarvolo::testing {

inline bool RunEventsUntil(const std::function<bool()>& done, int deadlineMs = 5000) {
  QDeadlineTimer deadline(deadlineMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Lets the event loop deliver whatever is already under way, for a while.
inline void RunEventsFor(int ms) {
  RunEventsUntil([] { return false; }, ms);
}

}  // namespace tarvolo::testing
