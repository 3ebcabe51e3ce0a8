#pragma once
// The application's command line: [--assets DIR] [--data DIR] [--quit-after SECONDS] [--screenshot FILE].

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace tarvolo::qt {

struct AppOptions {
  QString assetsFolder;  // layouts and ServerSetting.json
  QString dataFolder;    // empty: the platform's data folder; settings live there too when given
  std::optional<double> quitAfterSeconds;
  QString screenshotFile;  // written just before quitting
  QString automationScript;  // a script of automation commands to run ("-": standard input); empty for none
};

// The options (arguments[0] is the program), or what is wrong with them.
std::variant<AppOptions, QString> ParseAppOptions(const QStringList& arguments, const QString& defaultAssets);

}  // namespace tarvolo::qt
