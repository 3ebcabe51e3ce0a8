#pragma once
// The folders of one smoke run: a fresh data folder (a new installation) and the run's own output folder in the
// build tree, emptied first, where its screenshots go; and the test's scripts.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "tests/client/app/smoke/AppDriver.h"

namespace tarvolo::smoke {

class SmokeRun {
 public:
  explicit SmokeRun(const QString& name);

  QString Data() const { return data_.filePath(QStringLiteral("data")); }
  QString Output() const { return output_.path(); }
  // A script of the smoke tests by its file name.
  static QString Script(const char* name);

 private:
  QTemporaryDir data_;
  QDir output_;
};

// Whether a visible node's path is `path`, or ends with "/path".
bool PathIs(const DumpedNode& node, const QString& path);
// The visible node at the path (see PathIs), if there is one.
const DumpedNode* Find(const std::vector<DumpedNode>& nodes, const QString& path);

// Dumps the screen every quarter of a second until `done` holds for what is visible, at most `seconds`.
bool WaitForScreen(AppDriver& app, const std::function<bool(const std::vector<DumpedNode>&)>& done, double seconds);

}  // namespace tarvolo::smoke
