/*
 * Keeps a value stable across runs by reading it from its file first and creating it only when the
 * file yields nothing. A random hexadecimal generator is offered alongside for making such values.
 */
#include "client/app/adapters/InstallationValue.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtGlobal>
#include <vector>

namespace tarvolo::qt {

namespace {

// A missing, unreadable or blank file gives an empty string, which the caller takes as "no value
// yet".
QString ReadValue(const QString& filePath) {
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).trimmed();
}

void WriteValue(const QString& filePath, const QString& value) {
  // QSaveFile replaces the target only on commit, so an interrupted write cannot leave half a
  // value behind.
  QSaveFile file(filePath);
  if (!file.open(QIODevice::WriteOnly) || file.write(value.toUtf8()) < 0 || !file.commit()) {
    qWarning("%s could not be written: %s", qUtf8Printable(filePath), qUtf8Printable(file.errorString()));
  }
}

}  // namespace

QString LoadOrMakeInstallationValue(const QString& filePath, const std::function<QString()>& make,
                                    const QString& adopted) {
  QString value = ReadValue(filePath);
  if (!value.isEmpty()) return value;
  value = adopted.trimmed().isEmpty() ? make() : adopted.trimmed();
  WriteValue(filePath, value);
  return value;
}

QString RandomHexValue(int bytes) {
  // Rounds up to whole 32-bit words: 5 bytes need 2 words, of which the first 5 bytes are used,
  // giving 10 digits.
  std::vector<quint32> words(static_cast<std::size_t>(bytes + 3) / 4);
  QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
  const QByteArray random(reinterpret_cast<const char*>(words.data()), bytes);
  return QString::fromLatin1(random.toHex());
}

}  // namespace tarvolo::qt
