#include "client/app/shell/AppOptions.h"

#include <QCommandLineParser>

namespace tarvolo::qt {

std::variant<AppOptions, QString> ParseAppOptions(const QStringList& arguments, const QString& defaultAssets) {
  QCommandLineParser parser;
  const QCommandLineOption assets(QStringLiteral("assets"), QStringLiteral("Folder of layouts and server settings."),
                                  QStringLiteral("DIR"), defaultAssets);
  const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder for settings and data."),
                                QStringLiteral("DIR"));
  const QCommandLineOption quitAfter(QStringLiteral("quit-after"), QStringLiteral("Quit after this many seconds."),
                                     QStringLiteral("SECONDS"));
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save the last frame to this PNG file on quitting."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption automation(
      QStringLiteral("automation"),
      QStringLiteral("Run the automation commands in FILE (\"-\": standard input), one a line, answering each on "
                     "standard output; exit status 1 at the first failure."),
      QStringLiteral("FILE"));
  parser.addOptions({assets, data, quitAfter, screenshot});
  parser.addOption(automation);
  if (!parser.parse(arguments)) return parser.errorText();
  if (!parser.positionalArguments().isEmpty()) {
    return QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
  }

  AppOptions options;
  options.assetsFolder = parser.value(assets);
  options.dataFolder = parser.value(data);
  options.screenshotFile = parser.value(screenshot);
  options.automationScript = parser.value(automation);
  if (parser.isSet(quitAfter)) {
    bool ok = false;
    const double seconds = parser.value(quitAfter).toDouble(&ok);
    if (!ok || seconds <= 0.0) return QStringLiteral("--quit-after needs a number of seconds above 0");
    options.quitAfterSeconds = seconds;
  }
  if (!options.screenshotFile.isEmpty() && !options.quitAfterSeconds) {
    return QStringLiteral("--screenshot needs --quit-after");
  }
  return options;
}

}  // namespace tarvolo::qt
