#pragma once
// Where an automation script comes from: its file, read whole, or standard input ("-"), read as it comes; and
// the folder its screenshots and failure picture go to (the script's own, or the current one for standard input).

#include <QDir>
#include <QString>
#include <string>
#include <variant>
#include <vector>

namespace tarvolo::qt {

struct AutomationScript {
  std::vector<std::string> lines;  // a file's lines
  bool fromStandardInput = false;
  QDir folder;
};

// The script at `path` (read to its end, unless it is "-"), or why it could not be read.
std::variant<AutomationScript, std::string> ReadAutomationScript(const QString& path);

}  // namespace tarvolo::qt
