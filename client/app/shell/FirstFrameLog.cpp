#include "client/app/shell/FirstFrameLog.h"

#include <QLoggingCategory>
#include <atomic>
#include <chrono>
#include <memory>

namespace tarvolo::qt {

namespace {

Q_LOGGING_CATEGORY(lcStartup, "tarvolo.app")

// Set while the program's static objects are made, before main runs.
const auto kProgramStart = std::chrono::steady_clock::now();

}  // namespace

void LogFirstFrame(QQuickWindow& window) {
  auto logged = std::make_shared<std::atomic_bool>(false);
  // frameSwapped comes from the render thread under the threaded render loop: it only logs.
  QObject::connect(
      &window, &QQuickWindow::frameSwapped, &window,
      [logged] {
        if (logged->exchange(true)) return;
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                     kProgramStart);
        qCInfo(lcStartup, "first frame on screen %lld ms after start", static_cast<long long>(elapsed.count()));
      },
      Qt::DirectConnection);
}

}  // namespace tarvolo::qt
