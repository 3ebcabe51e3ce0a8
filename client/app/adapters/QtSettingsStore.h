#pragma once
// The settings store on QSettings: one text value per key, kept in the platform's settings of the application
// (or in the given file, for tests and portable installs). Save writes pending changes and logs a failure.

#include <QSettings>
#include <QString>
#include <memory>

#include "client/core/platform/SettingsStore.h"

namespace tarvolo::qt {

class QtSettingsStore final : public SettingsStore {
 public:
  // The application's own settings (organisation and application names of the QCoreApplication).
  QtSettingsStore();
  // The settings in an INI file at `iniFile`.
  explicit QtSettingsStore(const QString& iniFile);

  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view fallback) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace tarvolo::qt
