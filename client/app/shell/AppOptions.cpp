/*
 * Turns the command line into an AppOptions value or one message saying what is wrong, and writes
 * the help text from the same option list. ParseAppOptions and AppHelpText each build an
 * OptionSet, so what is accepted and what is explained come from one place. Parsing first lets Qt
 * split the arguments, then copies the values over, then checks them, and stops at the first
 * problem. Nothing here prints or quits: help and version are only flags for the caller to act on.
 */
#include "client/app/shell/AppOptions.h"

#include <QCommandLineParser>
#include <QStandardPaths>
#include <QUrl>
#include <vector>

#include "server/app/ShippedFiles.h"

namespace tarvolo::qt {

namespace {

constexpr const char* kDescription =
    "Tarvolo, the card game. With no options it starts its own server on this machine and keeps its data in "
    "the platform's data folder.";
constexpr const char* kEnvironment =
    "Qt's own options, such as -platform offscreen, are taken too. The console shows the client core's details "
    "with QT_LOGGING_RULES=\"tarvolo.core.debug=true\" and the embedded server's lines with "
    "\"tarvolo.server.debug=true\". Without a positioning service the game takes the player to be at "
    "LocationLatitude and LocationLongitude (degrees) of settings.ini in the data folder, or in New Delhi.";
// In characters, indent included: the option descriptions start six in, which leaves 94 for their
// words.
constexpr int kHelpWidth = 100;
// The range the server's configuration allows for its wait for opponents.
constexpr int kMinBotsAfter = 1;
// Both limits are inclusive, and they feed the help text, the check and its error message alike,
// so a change here reaches all three.
constexpr int kMaxBotsAfter = 600;

// Kept in lower case, because CheckServerAddress lowers a scheme before looking it up here.
const QStringList kServerSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ws"),
                                    QStringLiteral("wss")};

// Every option, with the words --help shows for it.
struct OptionSet {
  // The assets folder is put in twice, once in the words of the help and once as the option's
  // default value, so the parser returns it when --assets is absent. The other options have no
  // default and then give an empty string.
  explicit OptionSet(const QString& defaultAssets)
      : help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and quit.")),
        version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and quit.")),
        data(QStringLiteral("data"),
             QStringLiteral("Folder for this player's settings, log and the embedded server's database (default: "
                            "%1). One Tarvolo at a time uses a folder; give each of two Tarvolos side by side a "
                            "folder of its own.")
                 .arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
             QStringLiteral("DIR")),
        server(QStringLiteral("server"),
               QStringLiteral("Play against this server instead of the embedded one: the name of an entry of "
                              "ServerSetting.json, or the address of a tarvolo-server started elsewhere, such as "
                              "http://192.168.1.20:7450 (its passphrase, API key and encryption must match the "
                              "client's)."),
               QStringLiteral("NAME|URL")),
        assets(QStringLiteral("assets"),
               QStringLiteral("Folder of the layouts and ServerSetting.json (default: %1).").arg(defaultAssets),
               QStringLiteral("DIR"), defaultAssets),
        quitAfter(QStringLiteral("quit-after"), QStringLiteral("Quit by itself after this many seconds."),
                  QStringLiteral("SECONDS")),
        screenshot(QStringLiteral("screenshot"),
                   QStringLiteral("On quitting after --quit-after, save the last frame to this PNG file."),
                   QStringLiteral("FILE")),
        automation(QStringLiteral("automation"),
                   QStringLiteral("Run the automation commands in FILE (\"-\": standard input, as its lines come), "
                                  "one a line, answering each on standard output; exit status 1 at the first "
                                  "failure, after saving the window as automation-failure.png beside the script. "
                                  "Commands: wait-scene, wait-text, expect-text, tap, tap-text, type, drag, key, "
                                  "hover, resize, screenshot, sleep, dump, quit."),
                   QStringLiteral("FILE")),
        botsAfter(QStringLiteral("bots-after"),
                  QStringLiteral("The embedded server's free-chip tables wait this many seconds (%1 to %2) for "
                                 "people before bots sit down (default: its configuration's, 20).")
                      .arg(kMinBotsAfter)
                      .arg(kMaxBotsAfter),
                  QStringLiteral("SECONDS")) {}

  // The order here is the order of the help. A new option has to be listed as well as declared, or
  // it is neither accepted nor explained. The pointers lead into this set and last only as long as
  // it does.
  std::vector<const QCommandLineOption*> All() const {
    return {&help, &version, &data, &server, &assets, &quitAfter, &screenshot, &automation, &botsAfter};
  }
  void AddTo(QCommandLineParser& parser) const {
    for (const QCommandLineOption* option : All()) parser.addOption(*option);
  }

  QCommandLineOption help;
  QCommandLineOption version;
  QCommandLineOption data;
  QCommandLineOption server;
  QCommandLineOption assets;
  QCommandLineOption quitAfter;
  QCommandLineOption screenshot;
  QCommandLineOption automation;
  QCommandLineOption botsAfter;
};

// Whether a --server value is meant as an address; such a value must be one a client can reach.
std::optional<QString> CheckServerAddress(const QString& value) {
  // No result means no complaint. A value without "://" counts as an entry's name and is not
  // looked up here, so "localhost:7450" passes as a name; so does the empty value of an absent
  // --server.
  if (!value.contains(QLatin1String("://"))) return std::nullopt;
  const QUrl url(value, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !kServerSchemes.contains(url.scheme().toLower())) {
    return QStringLiteral("--server needs an entry's name or an address such as http://192.168.1.20:7450, not \"%1\"")
        .arg(value);
  }
  return std::nullopt;
}

// `words` broken into lines of at most `width` characters, each starting with `indent`.
QString Wrapped(const QString& words, const QString& indent, int width) {
  QString text;
  QString line;
  for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // The 1 is the space before the word. With an indent of 6 and 90 characters on the line, a
    // word of 3 makes exactly 100 and stays, while one of 4 makes 101 and starts a new line. A
    // word too long for any line is not split but gets a line to itself, and the empty-line test
    // keeps a blank line from going before it.
    if (!line.isEmpty() && indent.size() + line.size() + 1 + word.size() > width) {
      text += indent + line + QLatin1Char('\n');
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  // The loop writes a line only when the next word overflows it, so the last one is still waiting
  // here.
  if (!line.isEmpty()) text += indent + line + QLatin1Char('\n');
  return text;
}

}  // namespace

std::variant<AppOptions, QString> ParseAppOptions(const QStringList& arguments, const QString& defaultAssets) {
  QCommandLineParser parser;
  const OptionSet set(defaultAssets);
  set.AddTo(parser);
  // parse() only reports an error, where process() would print it and end the program itself. A
  // bad option is therefore reported even when --help is given too.
  if (!parser.parse(arguments)) return parser.errorText();
  // Each value belongs to an option, so a stray word, such as the second of two after --data, is
  // refused rather than ignored.
  if (!parser.positionalArguments().isEmpty()) {
    return QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
  }

  AppOptions options;
  options.showHelp = parser.isSet(set.help);
  options.showVersion = parser.isSet(set.version);
  options.assetsFolder = parser.value(set.assets);
  options.dataFolder = parser.value(set.data);
  // Trimmed first, so that a value of blanks alone is caught as empty below.
  options.server = parser.value(set.server).trimmed();
  options.screenshotFile = parser.value(set.screenshot);
  options.automationScript = parser.value(set.automation);
  // An empty folder also stands for "not given", so without this check an explicit empty --data
  // would quietly mean the platform's folder.
  if (parser.isSet(set.data) && options.dataFolder.isEmpty()) return QStringLiteral("--data needs a folder");
  if (parser.isSet(set.server) && options.server.isEmpty()) return QStringLiteral("--server needs a name or an address");
  if (auto error = CheckServerAddress(options.server)) return *error;
  if (parser.isSet(set.quitAfter)) {
    bool ok = false;
    const double seconds = parser.value(set.quitAfter).toDouble(&ok);
    // Fractions count: 0.5 is kept as it is, and ClientApplication::PlanQuit makes it 500
    // milliseconds.
    if (!ok || seconds <= 0.0) return QStringLiteral("--quit-after needs a number of seconds above 0");
    options.quitAfterSeconds = seconds;
  }
  if (parser.isSet(set.botsAfter)) {
    bool ok = false;
    const int seconds = parser.value(set.botsAfter).toInt(&ok);
    // toInt refuses "2.5" as well as words; 1 and 600 pass, 0 and 601 do not.
    if (!ok || seconds < kMinBotsAfter || seconds > kMaxBotsAfter) {
      return QStringLiteral("--bots-after needs a whole number of seconds from %1 to %2")
          .arg(kMinBotsAfter)
          .arg(kMaxBotsAfter);
    }
    options.botsAfterSeconds = seconds;
  }
  // The picture is saved only by the timer that --quit-after sets, so without it the file would
  // never be written.
  if (!options.screenshotFile.isEmpty() && !options.quitAfterSeconds) {
    return QStringLiteral("--screenshot needs --quit-after");
  }
  return options;
}

QString DefaultAssetsFolder() {
  return QString::fromStdString(server::ShippedFile("assets", TARVOLO_ASSETS_DIR).string());
}

QString AppHelpText(const QString& defaultAssets) {
  const OptionSet set(defaultAssets);
  QString text = QStringLiteral("Usage: tarvolo [options]\n%1\n\nOptions:\n").arg(kDescription);
  for (const QCommandLineOption* option : set.All()) {
    QStringList names;
    for (const QString& name : option->names()) {
      // One-letter names take a single dash and longer ones two, which gives "-h, --help".
      names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    QString head = QStringLiteral("  ") + names.join(QStringLiteral(", "));
    // Only options that take a value name one, as in "--data <DIR>"; help and version show their
    // names alone.
    if (!option->valueName().isEmpty()) head += QStringLiteral(" <%1>").arg(option->valueName());
    text += head + QLatin1Char('\n') + Wrapped(option->description(), QStringLiteral("      "), kHelpWidth);
  }
  return text + QLatin1Char('\n') + Wrapped(QLatin1String(kEnvironment), QString(), kHelpWidth);
}

}  // namespace tarvolo::qt
