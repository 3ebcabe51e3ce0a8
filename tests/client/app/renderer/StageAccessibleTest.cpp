// The stage's accessible regions as a screen reader finds them, under the offscreen platform.

#include <gtest/gtest.h>

#include <QAccessible>
#include <utility>
#include <vector>

#include "client/app/renderer/StageAccessible.h"
#include "client/app/renderer/StageItem.h"
#include "client/core/runtime/widgets/AccessibleRegion.h"
#include "tests/client/app/renderer/StageFixture.h"

namespace tarvolo::qt {
namespace {

// Puts a region on each of two nodes and reads them back through QAccessible's own lookup, as a
// screen reader would. Each region's name joins its label and text, as in "Pot: 120".
class StageAccessibleTest : public StageFixture {
 protected:
  void SetUp() override {
    Load(R"([
      {"name": "Pot", "kind": "image", "rect": {"pos": [0, 0], "size": [200, 100]}},
      {"name": "Seat", "kind": "image", "rect": {"pos": [0, -300], "size": [200, 100]}}])");
    pot = &Node("Pot").AddComponent<runtime::AccessibleRegion>("Pot");
    pot->SetText("120");
    turn = &Node("Seat").AddComponent<runtime::AccessibleRegion>("Turn");
    turn->SetText("yours");
    item.setSize(QSizeF(1280, 720));
    item.Attach(&runtime, [](const QString&, const QSize& size) { return QImage(size, QImage::Format_ARGB32); });
  }
  // What the stage tells a screen reader now. (The offscreen platform has no screen reader to send it to.)
  std::vector<std::pair<QAccessible::Event, QString>> Announce() {
    std::vector<std::pair<QAccessible::Event, QString>> told;
    // Announce() belongs to StageAccessible, not to Qt's interface, so the cast also proves that
    // the item has its own interface; a null becomes a test failure instead of a crash.
    auto* stage = dynamic_cast<StageAccessible*>(QAccessible::queryAccessibleInterface(&item));
    if (!stage) {
      ADD_FAILURE() << "the stage has no accessible interface of its own";
      return told;
    }
    for (const StageAccessible::Announcement& said : stage->Announce()) told.emplace_back(said.type, said.name);
    return told;
  }
  std::vector<QString> Children() const {
    std::vector<QString> names;
    // The lookup takes a non-const object, hence the cast. Without an interface the loop does not
    // run and the list stays empty.
    QAccessibleInterface* stage = QAccessible::queryAccessibleInterface(const_cast<StageItem*>(&item));
    for (int i = 0; stage && i < stage->childCount(); ++i) names.push_back(stage->child(i)->text(QAccessible::Name));
    return names;
  }

  StageItem item;
  runtime::AccessibleRegion* pot = nullptr;
  // Both regions belong to their nodes, so turn must not be used once Seat is destroyed.
  runtime::AccessibleRegion* turn = nullptr;
};

using Told = std::vector<std::pair<QAccessible::Event, QString>>;

TEST_F(StageAccessibleTest, TheStageListsTheRegionsOfItsVisibleNodesAsStaticTexts) {
  QAccessibleInterface* stage = QAccessible::queryAccessibleInterface(&item);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->role(), QAccessible::Pane);
  EXPECT_EQ(Children(), (std::vector<QString>{"Pot: 120", "Turn: yours"}));
  EXPECT_EQ(stage->child(0)->role(), QAccessible::StaticText);
  EXPECT_EQ(stage->child(0)->text(QAccessible::Description), "Pot");
  EXPECT_EQ(stage->indexOfChild(stage->child(1)), 1);

  // The region still exists; it drops out of the list because its node is hidden.
  Node("Seat").SetActive(false);
  EXPECT_EQ(Children(), std::vector<QString>{"Pot: 120"});
}

TEST_F(StageAccessibleTest, AChangedTextIsAnnouncedOnceAndAGoneRegionReordersTheStage) {
  // The first call reports the stage itself and sets the state that later calls are compared with.
  EXPECT_EQ(Announce(), (Told{{QAccessible::ObjectReorder, "Tarvolo"}}));
  pot->SetText("240");
  EXPECT_EQ(Announce(), (Told{{QAccessible::NameChanged, "Pot: 240"}}));
  // Nothing changed since the last call, so nothing is told twice.
  EXPECT_EQ(Announce(), Told{});

  Node("Seat").Destroy();
  // A lost region is told as a reorder of the stage, not under the region's own name.
  EXPECT_EQ(Announce(), (Told{{QAccessible::ObjectReorder, "Tarvolo"}}));
  EXPECT_EQ(Children(), std::vector<QString>{"Pot: 240"});
}

}  // namespace
}  // namespace tarvolo::qt
