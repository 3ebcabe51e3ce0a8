/*
 * Gathers facts about the device and its locale for the rest of the client. The constructor
 * settles the data folder first, then the unique id kept inside it, and both stay fixed for the
 * life of the object. Reachability is asked of Qt at each call, and the formats and the UTC offset
 * are worked out at each call from the locale and time zone in the options.
 */
#include "client/app/adapters/QtDeviceFacts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QNetworkInformation>
#include <QStandardPaths>
#include <QSysInfo>

#include "client/app/adapters/InstallationValue.h"

namespace tarvolo::qt {

namespace {

// A 40-digit hexadecimal id, the usual shape of a device's unique identifier, from the system's random source
// (never from the hardware).
QString NewUniqueId() { return RandomHexValue(20); }

QString DataFolderFor(const DeviceFactsOptions& options) {
  QString folder = options.dataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                                : options.dataFolder;
  // A folder that cannot be made is only logged, and its path is still returned.
  if (!QDir().mkpath(folder)) qWarning("data folder %s could not be made", qUtf8Printable(folder));
  folder = QDir::cleanPath(folder);
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

// Digits in the locale's lowest group: 3 for "1,000,000", also for Indian "10,00,000".
int PrimaryGroupSize(const QLocale& locale) {
  // One million is long enough to show a full lowest group: "1,000,000" has 9 characters with its
  // last separator at index 5, so 9 - 5 - 1 gives 3.
  const QString grouped = locale.toString(1000000LL);
  const QString separator = locale.groupSeparator();
  if (separator.isEmpty()) return 3;
  const qsizetype last = grouped.lastIndexOf(separator);
  // A locale that writes this number without separators falls back to groups of 3.
  if (last < 0) return 3;
  return static_cast<int>(grouped.size() - last - separator.size());
}

}  // namespace

// The folder is built from the options member, not the parameter, which has already been moved
// from; this relies on the options being declared before the folder. The id is filled in the body
// because its file path needs the finished folder.
QtDeviceFacts::QtDeviceFacts(const SettingsStore& settings, DeviceFactsOptions options)
    : options_(std::move(options)), dataFolder_(DataFolderFor(options_).toStdString()) {
  const QString file = QDir(QString::fromStdString(dataFolder_)).filePath(QLatin1String(kUniqueIdFile));
  const QString kept = QString::fromStdString(settings.GetString(kUniqueIdKey, ""));
  uniqueId_ = LoadOrMakeInstallationValue(file, NewUniqueId, kept).toStdString();
  // The backend is shared by the whole process, so it is loaded only if nothing has done so yet.
  // When loading fails the instance stays null, which the reachability query checks for.
  if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
}

std::string QtDeviceFacts::DeviceModel() const {
  return QStringLiteral("%1 (%2)").arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()).toStdString();
}

std::string QtDeviceFacts::AppVersion() const {
  const QString version = options_.appVersion.isEmpty() ? QCoreApplication::applicationVersion() : options_.appVersion;
  return version.toStdString();
}

Reachability QtDeviceFacts::InternetReachability() const {
  const QNetworkInformation* information = QNetworkInformation::instance();
  if (!information) return Reachability::Unknown;
  switch (information->reachability()) {
    case QNetworkInformation::Reachability::Unknown:
      return Reachability::Unknown;
    case QNetworkInformation::Reachability::Disconnected:
      return Reachability::Unreachable;
    // A local network may be all the game needs: a reference server on the LAN.
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
      return Reachability::Reachable;
  }
  return Reachability::Unknown;
}

NumberFormat QtDeviceFacts::CurrentNumberFormat() const {
  const QLocale& locale = options_.locale;
  NumberFormat format;
  format.decimalSeparator = locale.decimalPoint().toStdString();
  format.groupSeparator = locale.groupSeparator().toStdString();
  format.groupSize = PrimaryGroupSize(locale);
  return format;
}

TimeFormat QtDeviceFacts::CurrentTimeFormat() const {
  TimeFormat format;
  // A locale without AM or PM texts leaves the defaults of the format in place.
  if (!options_.locale.amText().isEmpty()) format.amDesignator = options_.locale.amText().toStdString();
  if (!options_.locale.pmText().isEmpty()) format.pmDesignator = options_.locale.pmText().toStdString();
  return format;
}

std::chrono::minutes QtDeviceFacts::UtcOffsetAt(std::chrono::sys_seconds instant) const {
  const QDateTime at = QDateTime::fromSecsSinceEpoch(instant.time_since_epoch().count(), Qt::UTC);
  // The offset is the one in force at that instant, so daylight saving time is included; 19800
  // seconds become 330 minutes, and a part of a minute is cut off towards zero.
  return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(options_.timeZone.offsetFromUtc(at)));
}

}  // namespace tarvolo::qt
