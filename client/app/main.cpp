// tarvolo: the game client's Quick application.

#include <QGuiApplication>
#include <cstdio>

#include "client/app/shell/AppOptions.h"
#include "client/app/shell/ClientApplication.h"

int main(int argc, char** argv) {
  // The threaded render loop has hung under software GL on the offscreen platform; the basic one has not.
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) {
    qputenv("QSG_RENDER_LOOP", "basic");
  }
  QGuiApplication app(argc, argv);
  QGuiApplication::setOrganizationName(QStringLiteral("Tarvolo"));
  QGuiApplication::setApplicationName(QStringLiteral("Tarvolo"));
  QGuiApplication::setApplicationVersion(QStringLiteral(TARVOLO_VERSION));

  const auto parsed = tarvolo::qt::ParseAppOptions(QGuiApplication::arguments(), QStringLiteral(TARVOLO_ASSETS_DIR));
  if (const auto* error = std::get_if<QString>(&parsed)) {
    std::fprintf(stderr, "%s\nusage: tarvolo [--assets DIR] [--data DIR] [--quit-after SECONDS] [--screenshot FILE]\n",
                 qUtf8Printable(*error));
    return 2;
  }

  tarvolo::qt::ClientApplication client(std::get<tarvolo::qt::AppOptions>(parsed));
  if (const auto error = client.Start()) {
    std::fprintf(stderr, "tarvolo: %s\n", error->c_str());
    return 1;
  }
  return client.ExitStatus(QGuiApplication::exec());
}
