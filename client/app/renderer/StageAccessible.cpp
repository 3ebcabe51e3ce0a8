/*
 * Presents the stage to Qt's accessibility layer as one pane with a child for each shown region.
 * StageFactory makes the pane when Qt asks for a StageItem's interface. Sync matches the entries
 * to the regions shown now, and childCount, child, childAt and Announce call it before they read
 * them. Each entry holds the id of an interface registered with Qt, which has to be deleted
 * through that id when the entry goes. Announce then compares what each region says with what it
 * said before.
 */
#include "client/app/renderer/StageAccessible.h"

#include <QQuickWindow>
#include <algorithm>
#include <mutex>

#include "client/app/renderer/DesignViewport.h"
#include "client/app/renderer/StageItem.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/widgets/AccessibleRegion.h"
#include "client/core/runtime/widgets/FadeGroup.h"

namespace tarvolo::qt {
namespace {

// The one form of a region's words: Announce compares these strings, so the name a reader gets and
// the name that counts as changed can't drift apart.
QString Spoken(const runtime::AccessibleRegion& region) {
  return QString::fromStdString(region.name() + ": " + region.text());
}

// The regions of the nodes drawn now, back to front.
std::vector<const runtime::AccessibleRegion*> ShownRegions(const runtime::Stage& stage) {
  std::vector<const runtime::AccessibleRegion*> shown;
  for (const runtime::Node* node : stage.DrawOrder()) {
    // A node faded out completely, by itself or by what it sits in, is not offered to the reader
    // though it is still in the draw order.
    if (runtime::FadeGroup::EffectiveAlpha(*node) <= 0.0F) continue;
    for (const auto& component : node->Components()) {
      const auto* region = dynamic_cast<const runtime::AccessibleRegion*>(component.get());
      if (region && region->IsEnabled()) shown.push_back(region);
    }
  }
  return shown;
}

// One region: a static text that reads the region as it is at the moment it is asked.
class RegionAccessible : public QAccessibleInterface {
 public:
  // The token is the node's, taken while the region is known to exist; isValid asks it before the
  // raw region pointer is used.
  RegionAccessible(StageItem* item, const runtime::AccessibleRegion* region)
      : item_(item), region_(region), alive_(region->node().Token()) {}

  // The item's pointer turns null when the item is destroyed, and the token tells of the node. Qt
  // may still hold this interface after either has gone, so text and rect check here first.
  bool isValid() const override { return item_ && alive_.Alive(); }
  // No QObject stands behind a region, so Qt can't look its interface up by object; the entries
  // find it by its registered id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return item_ ? item_->window() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(item_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isValid();
    return state;
  }
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    if (kind == QAccessible::Name) return Spoken(*region_);
    if (kind == QAccessible::Description) return QString::fromStdString(region_->name());
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid() || !item_->window()) return {};
    // Goes from design units to the item's pixels, then to the window's scene and last to the
    // screen, since Qt wants screen coordinates here.
    const QRectF box = DesignViewport(item_->size()).ToPixels(region_->node().WorldRect());
    const QRectF inScene = item_->mapRectToScene(box);
    return QRect(item_->window()->mapToGlobal(inScene.topLeft().toPoint()), inScene.size().toSize());
  }

 private:
  QPointer<StageItem> item_;
  const runtime::AccessibleRegion* region_;
  runtime::LifetimeToken alive_;
};

// Null for other classes lets Qt go on to its other factories.
QAccessibleInterface* StageFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(StageItem::staticMetaObject.className())) {
    if (auto* item = qobject_cast<StageItem*>(object)) return new StageAccessible(item);
  }
  return nullptr;
}

}  // namespace

void InstallStageAccessibility() {
  // Each StageItem constructor calls this; the flag lets only the first call install the factory.
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(StageFactory); });
}

StageAccessible::StageAccessible(StageItem* item) : QAccessibleObject(item), item_(item) {}

StageAccessible::~StageAccessible() {
  // Registered interfaces belong to Qt's cache, so they are deleted by id and not with delete.
  for (const Entry& entry : entries_) QAccessible::deleteAccessibleInterface(entry.id);
}

QAccessible::State StageAccessible::state() const {
  QAccessible::State state;
  state.focusable = true;
  state.focused = item_->hasActiveFocus();
  return state;
}

QString StageAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name) return QStringLiteral("Tarvolo");
  return {};
}

QRect StageAccessible::rect() const {
  if (!item_->window()) return {};
  const QRectF inScene = item_->mapRectToScene(QRectF(QPointF(), item_->size()));
  return QRect(item_->window()->mapToGlobal(inScene.topLeft().toPoint()), inScene.size().toSize());
}

QAccessibleInterface* StageAccessible::parent() const {
  // An item without a parent item hangs directly under its window; without a window there is no
  // parent to name.
  if (QQuickItem* above = item_->parentItem()) return QAccessible::queryAccessibleInterface(above);
  return item_->window() ? QAccessible::queryAccessibleInterface(item_->window()) : nullptr;
}

int StageAccessible::childCount() const {
  Sync();
  return static_cast<int>(entries_.size());
}

QAccessibleInterface* StageAccessible::child(int index) const {
  Sync();
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  return QAccessible::accessibleInterface(entries_[static_cast<std::size_t>(index)].id);
}

// Searches the entries as the last Sync left them, and answers -1 for an interface that is not
// among them.
int StageAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (QAccessible::accessibleInterface(entries_[i].id) == child) return static_cast<int>(i);
  }
  return -1;
}

QAccessibleInterface* StageAccessible::childAt(int x, int y) const {
  Sync();
  // The entries run back to front, so going backwards finds the topmost of overlapping regions
  // first.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    QAccessibleInterface* region = QAccessible::accessibleInterface(it->id);
    if (region && region->rect().contains(x, y)) return region;
  }
  return nullptr;
}

std::vector<StageAccessible::Announcement> StageAccessible::Announce() {
  std::vector<Announcement> told;
  // Sync comes first: it drops entries whose node has died, so the loop below can read each
  // region.
  if (Sync()) {
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
    told.push_back({QAccessible::ObjectReorder, text(QAccessible::Name)});
  }
  for (Entry& entry : entries_) {
    const QString now = Spoken(*entry.region);
    if (now == entry.said) continue;
    entry.said = now;
    QAccessibleEvent event(QAccessible::accessibleInterface(entry.id), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    told.push_back({QAccessible::NameChanged, now});
  }
  return told;
}

// Const because Qt's child queries are const, which is why entries_ is mutable. Without an
// attached runtime nothing is shown and every entry goes.
bool StageAccessible::Sync() const {
  runtime::Runtime* runtime = item_->AttachedRuntime();
  const std::vector<const runtime::AccessibleRegion*> shown =
      runtime ? ShownRegions(runtime->stage()) : std::vector<const runtime::AccessibleRegion*>{};
  auto isShown = [&shown](const Entry& entry) {
    // Both tests are needed: a new region can get the address of a dead one, and only the token
    // tells them apart.
    return entry.alive.Alive() && std::find(shown.begin(), shown.end(), entry.region) != shown.end();
  };
  bool childrenChanged = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (isShown(*it)) {
      ++it;
      continue;
    }
    QAccessible::deleteAccessibleInterface(it->id);
    it = entries_.erase(it);
    childrenChanged = true;
  }
  // Rebuilds the list in draw order, which childAt relies on. A known region keeps its id and last
  // words, so readers go on with the same interface.
  std::vector<Entry> ordered;
  for (const runtime::AccessibleRegion* region : shown) {
    auto known = std::find_if(entries_.begin(), entries_.end(), [region](const Entry& e) { return e.region == region; });
    if (known != entries_.end()) {
      ordered.push_back(*known);
      continue;
    }
    auto* created = new RegionAccessible(item_, region);
    // Starts with the present words as already said, so a new child doesn't also count as a
    // changed name.
    ordered.push_back(Entry{region, region->node().Token(), QAccessible::registerAccessibleInterface(created),
                            Spoken(*region)});
    childrenChanged = true;
  }
  entries_ = std::move(ordered);
  return childrenChanged;
}

}  // namespace tarvolo::qt
