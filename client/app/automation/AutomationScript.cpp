/*
 * Turns a path into a script: "-" gives one without lines, marked for live reading, and a file
 * gives all its lines at once.
 */
#include "client/app/automation/AutomationScript.h"

#include <QFile>
#include <QFileInfo>

namespace tarvolo::qt {

std::variant<AutomationScript, std::string> ReadAutomationScript(const QString& path) {
  AutomationScript script;
  if (path == QStringLiteral("-")) {
    script.fromStandardInput = true;
    script.folder = QDir::current();
    return script;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return "the automation script " + path.toStdString() + " cannot be read: " + file.errorString().toStdString();
  }
  script.folder = QFileInfo(path).absoluteDir();
  // A file ending in a newline yields a last empty line, and carriage returns stay on their lines.
  for (const QByteArray& line : file.readAll().split('\n')) script.lines.push_back(line.toStdString());
  return script;
}

}  // namespace tarvolo::qt
