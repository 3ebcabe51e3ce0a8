/*
 * Checks the registry that popups enter when they become active. The manager is created on first
 * use under the persistent root, so it outlives a cleared scene, and later calls to intance return
 * the same object. Its list is cleaned of destroyed popups during registration, not at the moment
 * of their destruction.
 */
#include <gtest/gtest.h>

#include "client/core/runtime/Runtime.h"
#include "client/core/ui/common/LeanPopup.h"
#include "client/core/ui/common/LeanPopupManager.h"

namespace tarvolo {
namespace {

class LeanPopupManagerTest : public ::testing::Test {
 protected:
  std::size_t CountManagers() {
    std::size_t count = 0;
    for (const auto& child : runtime.stage().PersistentRoot().Children()) {
      if (child->Name() == "LeanPopupManager") ++count;
    }
    return count;
  }
  LeanPopup& AddPopup(const char* name) {
    return runtime.stage().SceneRoot().CreateChild(name).AddComponent<LeanPopup>(runtime);
  }

  runtime::Runtime runtime;
};

TEST_F(LeanPopupManagerTest, FirstUseCreatesExactlyOnePersistentInstance) {
  LeanPopupManager* first = LeanPopupManager::intance(runtime);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LeanPopupManager::intance(runtime), first);
  EXPECT_EQ(CountManagers(), 1u);
  EXPECT_EQ(first->node().Name(), "LeanPopupManager");

  runtime.stage().ClearScene();
  EXPECT_EQ(LeanPopupManager::intance(runtime), first);
}

TEST_F(LeanPopupManagerTest, ALaterManagerDoesNotReplaceTheInstance) {
  LeanPopupManager* first = LeanPopupManager::intance(runtime);
  // This second manager sits in the scene; the frame advanced next gives it the chance to start
  // and take over, which it must not do.
  runtime.stage().SceneRoot().CreateChild("Another").AddComponent<LeanPopupManager>();
  runtime.Advance(runtime::kFrameInterval);
  EXPECT_EQ(LeanPopupManager::intance(runtime), first);
}

TEST_F(LeanPopupManagerTest, PopupsRegisterWhenActiveOnceEachAndGoneOnesAreDropped) {
  LeanPopup& kept = AddPopup("Kept");
  LeanPopup& gone = AddPopup("Gone");
  LeanPopupManager& manager = *LeanPopupManager::intance(runtime);
  ASSERT_EQ(manager.allPopup.size(), 2u);

  kept.node().SetActive(false);
  kept.node().SetActive(true);  // becoming active again registers again
  manager.RegisterPopup(kept);
  EXPECT_EQ(manager.allPopup.size(), 2u);

  gone.node().Destroy();
  EXPECT_EQ(manager.allPopup.size(), 2u);  // nothing drops it before the next registration
  LeanPopup& later = AddPopup("Later");
  // Registering Later first drops the entry of Gone and then appends, so 2 - 1 + 1 leaves 2, with
  // Kept still in front.
  ASSERT_EQ(manager.allPopup.size(), 2u);
  EXPECT_EQ(manager.allPopup[0].get(), &kept);
  EXPECT_EQ(manager.allPopup[1].get(), &later);
}

}  // namespace
}  // namespace tarvolo
