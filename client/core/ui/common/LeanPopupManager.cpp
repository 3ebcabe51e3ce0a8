/*
 * Keeps one list of live popups in a single manager, made on first request. The manager records
 * itself in OnEnable, moves to the persistent part of the stage in Start and clears the record
 * when destroyed.
 */
#include "client/core/ui/common/LeanPopupManager.h"

#include <algorithm>

#include "client/core/runtime/Node.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {
namespace {

LeanPopupManager*& Instance() {
  static LeanPopupManager* instance = nullptr;
  return instance;
}

}  // namespace

LeanPopupManager::Entry::Entry(LeanPopup& popup) : popup_(&popup), alive_(popup.node().Token()) {}

LeanPopupManager* LeanPopupManager::intance(runtime::Runtime& runtime) {
  if (Instance()) return Instance();
  runtime::Node& holder = runtime.stage().PersistentRoot().CreateChild("LeanPopupManager");
  holder.AddComponent<LeanPopupManager>();
  // Adding the component runs OnEnable, which fills the record read here.
  return Instance();
}

void LeanPopupManager::RegisterPopup(LeanPopup& popup) {
  // A dead entry yields null, so a new popup at a reused address is not mistaken for the old one.
  const bool listed =
      std::any_of(allPopup.begin(), allPopup.end(), [&](const Entry& entry) { return entry.get() == &popup; });
  if (!listed) allPopup.emplace_back(popup);
  std::erase_if(allPopup, [](const Entry& entry) { return entry.get() == nullptr; });
}

void LeanPopupManager::OnEnable() {
  if (!Instance()) Instance() = this;
}

// Kept across scene changes; moved once enabling of its tree has finished.
void LeanPopupManager::Start() {
  if (Instance() != this) return;
  if (runtime::Stage* stage = node().GetStage()) stage->MarkPersistent(node());
}

void LeanPopupManager::OnDestroy() {
  // Only the recorded manager clears the record; a surplus one leaves it untouched.
  if (Instance() == this) Instance() = nullptr;
}

}  // namespace tarvolo
