#pragma once
// The stage as assistive technology (screen readers) sees it: a pane whose children are the accessible regions
// of the visible nodes (the table's own cards, pot, turn, last move, timer), each a static text named by what it
// says now ("Pot: 1200") at its node's place in the window. Announce() tells the screen reader of regions that
// appeared, went, or say something new.

#include <QAccessibleObject>
#include <QString>
#include <vector>

#include "client/core/runtime/Lifetime.h"

namespace tarvolo::runtime {
class AccessibleRegion;
}  // namespace tarvolo::runtime

namespace tarvolo::qt {

class StageItem;

// Makes StageItem objects answer with a StageAccessible; once a run.
void InstallStageAccessibility();

class StageAccessible : public QAccessibleObject {
 public:
  explicit StageAccessible(StageItem* item);
  ~StageAccessible() override;

  QAccessible::Role role() const override { return QAccessible::Pane; }
  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;
  QRect rect() const override;
  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // What Announce told: the event and the name of what it was about.
  struct Announcement {
    QAccessible::Event type;
    QString name;
  };
  // Brings the children up to the stage and sends the screen reader an event for every change since last time;
  // returns them.
  std::vector<Announcement> Announce();

 private:
  struct Entry {
    const runtime::AccessibleRegion* region;
    runtime::LifetimeToken alive;
    QAccessible::Id id;
    QString said;
  };
  // Brings the children up to the stage; whether the children changed.
  bool Sync() const;

  StageItem* item_;
  mutable std::vector<Entry> entries_;
};

}  // namespace tarvolo::qt
