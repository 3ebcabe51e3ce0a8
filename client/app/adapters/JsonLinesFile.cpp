/*
 * Opens the file on the first append and keeps it open, flushing each line; one flag covers both
 * opening and writing failures.
 */
#include "client/app/adapters/JsonLinesFile.h"

#include <QtGlobal>
#include <string>

namespace tarvolo::qt {

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
  // A failed open is tried again on the next call, while the line at hand is dropped.
  if (!file_.isOpen() && !file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
    if (!failureReported_) {
      qWarning("%s could not be opened: %s", qUtf8Printable(file_.fileName()), qUtf8Printable(file_.errorString()));
      failureReported_ = true;
    }
    return;
  }
  // Invalid UTF-8 is replaced, as the default handler would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if ((file_.write(text.data(), static_cast<qint64>(text.size())) < 0 || !file_.flush()) && !failureReported_) {
    qWarning("%s could not be written: %s", qUtf8Printable(file_.fileName()), qUtf8Printable(file_.errorString()));
    failureReported_ = true;
  }
}

}  // namespace tarvolo::qt
