// Frame times and peak memory of the application at a table: the whole application (embedded server, core,
// window) at 1920 x 1080 under Qt's software scene graph, driven to a free Tv3 table by an automation script.
// From the moment the table's scene is on screen it times every drawn frame (from the start of the scene
// graph's synchronisation to the frame's swap) for the measuring window, which covers the wait for opponents,
// the deal and the turns that follow, then prints the frame count, median, 90th and 99th percentiles and the
// longest frame, and the resident set's high-water mark once the player's cards are dealt. Each frame is timed
// twice: on the wall clock, and as the processor time of the thread that draws it (the basic render loop draws
// on the main thread), which a busy machine does not stretch.
//
// Usage: tarvolo_bench_table_frames --data DIR --script FILE [--seconds N (15)]
// The script must end on the table (tests/client/app/smoke/scripts/guest-to-table.txt does); the program adds a
// long sleep after it so that the table stays on screen while it measures.

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <string_view>
#include <vector>

#include "client/app/shell/AppOptions.h"
#include "client/app/shell/ClientApplication.h"
#include "client/app/shell/QuietStart.h"
#include "common/wire/EnumNames.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const char* const kDealtCard = "myPlayer/targetMyCardPlaceGo/CardsGo/Card1";

// The resident set's high-water mark in MB, from /proc.
double PeakResidentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return 0.0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0.0;
}

double Percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0.0;
  const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// The calling thread's processor time in nanoseconds.
qint64 ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct FrameTimes {
  std::vector<double> wallMs;
  std::vector<double> cpuMs;
  std::vector<double> atSeconds;  // each frame's moment from the table's first frame
};

// The slowest frames by processor time and when they came, to tell what the high percentiles are made of.
void PrintSlowest(const FrameTimes& times, std::size_t count) {
  std::vector<std::size_t> order(times.cpuMs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  count = std::min(count, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count), order.end(),
                    [&](std::size_t a, std::size_t b) { return times.cpuMs[a] > times.cpuMs[b]; });
  std::printf("slowest (cpu ms at s):");
  for (std::size_t i = 0; i < count; ++i) std::printf(" %.1f@%.2f", times.cpuMs[order[i]], times.atSeconds[order[i]]);
  std::printf("\n");
}

void PrintTimes(const char* clock, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("frames %zu  %s  median %.2f ms  p90 %.2f ms  p99 %.2f ms  longest %.2f ms\n", ms.size(), clock,
              Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 0.99), ms.empty() ? 0.0 : ms.back());
}


// The script with a sleep after it that outlasts the measuring window; its path, or empty.
QString ScriptThatStays(const QString& script, const QString& dataFolder, int seconds) {
  QFile source(script);
  if (!source.open(QIODevice::ReadOnly)) return {};
  QDir().mkpath(dataFolder);
  const QString path = QDir(dataFolder).filePath(QStringLiteral("table-frames.txt"));
  QFile staying(path);
  if (!staying.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  staying.write(source.readAll() + "\nsleep " + QByteArray::number(seconds + 120) + "\n");
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) {
    qputenv("QSG_RENDER_LOOP", "basic");
  }
  tarvolo::qt::QuietenStartupNotices();
  QGuiApplication app(argc, argv);

  QCommandLineParser parser;
  const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("data folder"), QStringLiteral("DIR"));
  const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("script to the table"),
                                  QStringLiteral("FILE"));
  const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("measuring window"),
                                   QStringLiteral("N"), QStringLiteral("15"));
  parser.addOptions({data, script, seconds});
  parser.process(app);
  const int window = parser.value(seconds).toInt();
  if (!parser.isSet(data) || !parser.isSet(script) || window <= 0) {
    std::fprintf(stderr, "usage: tarvolo_bench_table_frames --data DIR --script FILE [--seconds N]\n");
    return 2;
  }

  tarvolo::qt::AppOptions options;
  options.assetsFolder = tarvolo::qt::DefaultAssetsFolder();
  options.dataFolder = parser.value(data);
  options.botsAfterSeconds = 1;
  options.automationScript = ScriptThatStays(parser.value(script), options.dataFolder, window);
  if (options.automationScript.isEmpty()) {
    std::fprintf(stderr, "table_frames: cannot read %s\n", qUtf8Printable(parser.value(script)));
    return 2;
  }
  tarvolo::qt::ClientApplication client(options);
  if (const auto error = client.Start()) {
    std::fprintf(stderr, "table_frames: %s\n", error->c_str());
    return 1;
  }
  client.View().resize(kWidth, kHeight);

  QElapsedTimer clock;
  clock.start();
  qint64 frameStart = -1;
  qint64 frameCpuStart = 0;
  qint64 recordingSince = -1;
  double dealtPeakMegabytes = 0.0;
  FrameTimes times;
  QQuickWindow& view = client.View();
  QObject::connect(
      &view, &QQuickWindow::beforeSynchronizing, &view,
      [&] {
        frameStart = clock.nsecsElapsed();
        frameCpuStart = ThreadCpuNs();
      },
      Qt::DirectConnection);
  QObject::connect(
      &view, &QQuickWindow::frameSwapped, &view,
      [&] {
        if (recordingSince >= 0 && frameStart >= 0) {
          times.wallMs.push_back(static_cast<double>(clock.nsecsElapsed() - frameStart) / 1e6);
          times.cpuMs.push_back(static_cast<double>(ThreadCpuNs() - frameCpuStart) / 1e6);
          times.atSeconds.push_back(static_cast<double>(clock.elapsed() - recordingSince) / 1e3);
        }
        frameStart = -1;
      },
      Qt::DirectConnection);

  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    tarvolo::ClientCore& core = client.Core();
    const bool atTable = core.scenes().ActiveSceneName() == tarvolo::EnumName(tarvolo::Scene::GameScene);
    if (recordingSince < 0 && atTable) recordingSince = clock.elapsed();
    if (recordingSince < 0) return;
    if (dealtPeakMegabytes == 0.0 && core.runtime().stage().Find(kDealtCard)) {
      dealtPeakMegabytes = PeakResidentMegabytes();
    }
    if (clock.elapsed() - recordingSince < window * 1000LL) return;
    std::printf("table frames at %dx%d, software scene graph, %d s from the table's first frame\n", kWidth, kHeight,
                window);
    PrintTimes("wall", times.wallMs);
    PrintTimes("cpu ", times.cpuMs);
    PrintSlowest(times, 8);
    std::printf("peak RSS with the cards dealt %.1f MB%s\n", dealtPeakMegabytes,
                dealtPeakMegabytes == 0.0 ? " (no cards were dealt in the window)" : "");
    std::fflush(stdout);
    QCoreApplication::exit(dealtPeakMegabytes == 0.0 ? 1 : 0);
  });
  watch.start(100);
  return QGuiApplication::exec();
}
