/*
 * Passes keys and values to QSettings, converting between UTF-8 strings and Qt text at the
 * boundary. Changes may stay in memory until a save, which is also where write errors are noticed.
 */
#include "client/app/adapters/QtSettingsStore.h"

#include <QtGlobal>

namespace tarvolo::qt {

namespace {

// The length is passed along because a string view need not end in a null character.
QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

QtSettingsStore::QtSettingsStore() : settings_(std::make_unique<QSettings>()) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

bool QtSettingsStore::HasKey(std::string_view key) const { return settings_->contains(Text(key)); }

std::string QtSettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const QVariant value = settings_->value(Text(key));
  // The fallback is for a missing key only; a stored empty text comes back empty.
  if (!value.isValid()) return std::string(fallback);
  return value.toString().toStdString();
}

void QtSettingsStore::SetString(std::string_view key, std::string_view value) {
  settings_->setValue(Text(key), Text(value));
}

void QtSettingsStore::DeleteKey(std::string_view key) { settings_->remove(Text(key)); }

void QtSettingsStore::DeleteAll() { settings_->clear(); }

void QtSettingsStore::Save() {
  settings_->sync();
  // The status is read after the sync, since that is when a failed write shows.
  if (settings_->status() != QSettings::NoError) {
    qWarning("settings could not be saved to %s", qUtf8Printable(settings_->fileName()));
  }
}

}  // namespace tarvolo::qt
