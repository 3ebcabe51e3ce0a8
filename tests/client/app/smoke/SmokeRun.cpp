/*
 * Prepares a smoke run's output folder and gives the tests their screen queries: nodes are looked
 * up by path in a dump, and a screen is awaited by dumping it repeatedly.
 */
#include "tests/client/app/smoke/SmokeRun.h"

#include <QDeadlineTimer>
#include <algorithm>

namespace tarvolo::smoke {

SmokeRun::SmokeRun(const QString& name) : output_(QStringLiteral(TARVOLO_SMOKE_OUTPUT "/") + name) {
  output_.removeRecursively();
  output_.mkpath(QStringLiteral("."));
}

QString SmokeRun::Script(const char* name) { return QStringLiteral(TARVOLO_SMOKE_SCRIPTS "/") + QLatin1String(name); }

bool PathIs(const DumpedNode& node, const QString& path) {
  // The added slash keeps matches to whole names: Card1 matches CardsGo/Card1 but not MyCard1.
  return node.path == path || node.path.endsWith(QLatin1Char('/') + path);
}

// The first match in dump order wins. The pointer leads into the given vector, so it is valid only
// while that vector lives unchanged.
const DumpedNode* Find(const std::vector<DumpedNode>& nodes, const QString& path) {
  const auto found =
      std::find_if(nodes.begin(), nodes.end(), [&](const DumpedNode& node) { return PathIs(node, path); });
  return found == nodes.end() ? nullptr : &*found;
}

bool WaitForScreen(AppDriver& app, const std::function<bool(const std::vector<DumpedNode>&)>& done, double seconds) {
  const QDeadlineTimer deadline(static_cast<qint64>(seconds * 1000.0));
  while (!deadline.hasExpired()) {
    if (done(app.Dump())) return true;
    // A failed sleep command ends the wait early, since further dumps would not help once the
    // application stops answering.
    if (!app.Send(QStringLiteral("sleep 0.25")).ok) return false;
  }
  return false;
}

}  // namespace tarvolo::smoke
