/*
 * Turns a string into a QUrl and hands it to the stored handler when its scheme is on a fixed
 * list; a refused address is logged by its scheme and gives false without reaching the handler.
 */
#include "client/app/adapters/QtUrlOpener.h"

#include <QDesktopServices>
#include <array>

namespace tarvolo::qt {

bool IsOpenableUrl(const QUrl& url) {
  static constexpr std::array<const char*, 6> kSchemes = {"http", "https", "mailto", "tel", "sms", "whatsapp"};
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  for (const char* allowed : kSchemes) {
    if (scheme == QLatin1String(allowed)) {
      return (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !url.host().isEmpty();
    }
  }
  return false;
}

QtUrlOpener::QtUrlOpener() : handler_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

bool QtUrlOpener::OpenURL(const std::string& url) {
  const QUrl address(QString::fromStdString(url), QUrl::TolerantMode);
  if (!IsOpenableUrl(address)) {
    qWarning("refused to open an address of scheme \"%s\"", qUtf8Printable(address.scheme()));
    return false;
  }
  return handler_(address);
}

}  // namespace tarvolo::qt
