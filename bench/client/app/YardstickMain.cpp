// The yardstick beside which the application's start-up, memory and idle figures are read: the smallest Qt
// Quick program, one rectangle and one text, shown the way tarvolo shows its window (a QQuickView with the same
// render loop). It logs tarvolo's first-frame line and quits by itself.
// Usage: tarvolo_bench_quick_yardstick [--quit-after SECONDS]

#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace {

const auto kProgramStart = std::chrono::steady_clock::now();

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) {
    qputenv("QSG_RENDER_LOOP", "basic");
  }
  double quitAfter = 0.0;
  if (argc == 3 && std::strcmp(argv[1], "--quit-after") == 0) {
    quitAfter = std::atof(argv[2]);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: tarvolo_bench_quick_yardstick [--quit-after SECONDS]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setSource(QUrl(QStringLiteral("qrc:/yardstick/Yardstick.qml")));
  if (view.status() != QQuickView::Ready) return 1;

  std::atomic_bool logged = false;
  QObject::connect(
      &view, &QQuickWindow::frameSwapped, &view,
      [&logged] {
        if (logged.exchange(true)) return;
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kProgramStart);
        std::fprintf(stderr, "yardstick: first frame on screen %lld ms after start\n",
                     static_cast<long long>(elapsed.count()));
      },
      Qt::DirectConnection);
  if (quitAfter > 0.0) {
    QTimer::singleShot(std::chrono::milliseconds(std::lround(quitAfter * 1000.0)), &app, &QCoreApplication::quit);
  }
  view.show();
  return QGuiApplication::exec();
}
