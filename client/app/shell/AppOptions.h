#pragma once
// The application's command line; AppHelpText explains every option.

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace tarvolo::qt {

struct AppOptions {
  QString assetsFolder;  // layouts and ServerSetting.json
  QString dataFolder;    // settings, log and the embedded server's database; empty: the platform's data folder
  QString server;        // a server entry's name or a server's address; empty: the configuration's entry in use
  std::optional<double> quitAfterSeconds;
  QString screenshotFile;  // written just before quitting
  QString automationScript;  // a script of automation commands to run ("-": standard input); empty for none
  // How long the embedded server's free-chip tables wait for people before bots sit down; unset: its
  // configuration's wait.
  std::optional<int> botsAfterSeconds;
  bool showHelp = false;
  bool showVersion = false;
};

// The options (arguments[0] is the program), or what is wrong with them.
std::variant<AppOptions, QString> ParseAppOptions(const QStringList& arguments, const QString& defaultAssets);

// The layouts and server settings the program ships with: installed beside it, or the source tree's.
QString DefaultAssetsFolder();

// What `tarvolo --help` prints.
QString AppHelpText(const QString& defaultAssets);

}  // namespace tarvolo::qt
