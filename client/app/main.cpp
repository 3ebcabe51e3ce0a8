// tarvolo: the game client's Quick application.

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "client/app/shell/AppOptions.h"
#include "client/app/shell/ClientApplication.h"
#include "client/app/shell/QuietStart.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Qt's own options are single-dash words ("-platform offscreen"); a command line without one is ours alone.
bool HasWindowSystemOptions(const QStringList& arguments) {
  return std::any_of(arguments.begin() + 1, arguments.end(), [](const QString& argument) {
    return argument.size() > 2 && argument.startsWith(QLatin1Char('-')) && argument[1] != QLatin1Char('-');
  });
}

int RefuseOptions(const QString& error) {
  std::fprintf(stderr, "tarvolo: %s\n(tarvolo --help lists the options)\n", qUtf8Printable(error));
  return 2;
}

// Prints the help or the version when asked for; whether it did.
bool AnsweredHelpOrVersion(const tarvolo::qt::AppOptions& options, const QString& assets) {
  if (options.showHelp) {
    std::printf("%s", qUtf8Printable(tarvolo::qt::AppHelpText(assets)));
    return true;
  }
  if (options.showVersion) {
    std::printf("tarvolo %s\n", TARVOLO_VERSION);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures (the art at its drawn sizes, the stage's frame) are large blocks made and freed as screens change. A
  // fixed threshold keeps every block over it in its own mapping, handed back to the system when freed, where the
  // allocator would otherwise raise the threshold after the first free and grow its heap with them.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  QGuiApplication::setOrganizationName(QStringLiteral("Tarvolo"));
  QGuiApplication::setApplicationName(QStringLiteral("Tarvolo"));
  QGuiApplication::setApplicationVersion(QStringLiteral(TARVOLO_VERSION));
  const QString assets = tarvolo::qt::DefaultAssetsFolder();
  // --help, --version and a wrong option are answered before the window system opens, without a display.
  const QStringList arguments = ArgumentsOf(argc, argv);
  const auto early = tarvolo::qt::ParseAppOptions(arguments, assets);
  if (const auto* error = std::get_if<QString>(&early); error && !HasWindowSystemOptions(arguments)) {
    return RefuseOptions(*error);
  }
  if (const auto* options = std::get_if<tarvolo::qt::AppOptions>(&early)) {
    if (AnsweredHelpOrVersion(*options, assets)) return 0;
  }

  // The threaded render loop has hung under software GL on the offscreen platform; the basic one has not.
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) {
    qputenv("QSG_RENDER_LOOP", "basic");
  }
  tarvolo::qt::QuietenStartupNotices();
  QGuiApplication app(argc, argv);

  // Parsed again: the window system has taken its own options (-platform and the like) out of the list.
  const auto parsed = tarvolo::qt::ParseAppOptions(QGuiApplication::arguments(), assets);
  if (const auto* error = std::get_if<QString>(&parsed)) return RefuseOptions(*error);
  const auto& options = std::get<tarvolo::qt::AppOptions>(parsed);
  if (AnsweredHelpOrVersion(options, assets)) return 0;

  tarvolo::qt::ClientApplication client(options);
  if (const auto error = client.Start()) {
    std::fprintf(stderr, "tarvolo: %s\n", error->c_str());
    return 1;
  }
  return client.ExitStatus(QGuiApplication::exec());
}
