#pragma once
// Device facts from Qt: the product name of the system, a random unique id made once per installation and kept
// in a file of the data folder (logging out clears the settings store, and must not change the device), the
// application's version, its data folder, reachability from QNetworkInformation, and the
// number and time formats of the locale. Reachability is "unknown" where no network backend loads (a
// container without a network manager); the port counts that as reachable.

#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/SettingsStore.h"

namespace tarvolo::qt {

struct DeviceFactsOptions {
  // Empty: the QCoreApplication's version.
  QString appVersion;
  // Empty: the application's writable data location.
  QString dataFolder;
  QLocale locale = QLocale::system();
  QTimeZone timeZone = QTimeZone::systemTimeZone();
};

class QtDeviceFacts final : public DeviceFacts {
 public:
  // The file in the data folder that keeps the installation's unique id.
  static constexpr const char* kUniqueIdFile = "installation-id";
  // The settings key where earlier installations kept it; an id found there is taken over.
  static constexpr const char* kUniqueIdKey = "DeviceUniqueIdentifier";

  // Reads the installation's id from its file, or makes one and writes it there.
  explicit QtDeviceFacts(const SettingsStore& settings, DeviceFactsOptions options = {});

  std::string DeviceModel() const override;
  std::string DeviceUniqueIdentifier() const override { return uniqueId_; }
  std::string AppVersion() const override;
  std::string PersistentDataPath() const override { return dataFolder_; }
  Reachability InternetReachability() const override;
  NumberFormat CurrentNumberFormat() const override;
  TimeFormat CurrentTimeFormat() const override;
  std::chrono::minutes UtcOffsetAt(std::chrono::sys_seconds instant) const override;

 private:
  DeviceFactsOptions options_;
  std::string uniqueId_;
  std::string dataFolder_;
};

}  // namespace tarvolo::qt
