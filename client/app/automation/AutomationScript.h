#pragma once
// An automation script as read from its file or from standard input ("-"): its lines, and the folder its
// screenshots and failure picture go to (the script's own, or the current one for standard input).

#include <QDir>
#include <QString>
#include <string>
#include <variant>
#include <vector>

namespace tarvolo::qt {

struct AutomationScript {
  std::vector<std::string> lines;
  QDir folder;
};

// The script at `path`, read to its end, or why it could not be read.
std::variant<AutomationScript, std::string> ReadAutomationScript(const QString& path);

}  // namespace tarvolo::qt
