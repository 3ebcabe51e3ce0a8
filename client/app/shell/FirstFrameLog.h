#pragma once
// How long the application took to show itself: one log line when the window's first frame is on screen,
// counted from the start of the program.

#include <QQuickWindow>

namespace tarvolo::qt {

void LogFirstFrame(QQuickWindow& window);

}  // namespace tarvolo::qt
