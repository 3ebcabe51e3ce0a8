#include "client/app/automation/AutomationScript.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace tarvolo::qt {

std::variant<AutomationScript, std::string> ReadAutomationScript(const QString& path) {
  const bool fromStandardInput = path == QStringLiteral("-");
  QFile file(fromStandardInput ? QString() : path);
  const bool opened = fromStandardInput ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
  if (!opened) {
    return "the automation script " + path.toStdString() + " cannot be read: " + file.errorString().toStdString();
  }
  AutomationScript script;
  script.folder = fromStandardInput ? QDir::current() : QFileInfo(path).absoluteDir();
  for (const QByteArray& line : file.readAll().split('\n')) script.lines.push_back(line.toStdString());
  return script;
}

}  // namespace tarvolo::qt
