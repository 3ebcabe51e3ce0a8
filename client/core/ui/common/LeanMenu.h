#pragma once
// Shows a popup above everything else, with an invisible full-screen blocker behind it that closes the menu
// when touched.

#include <string>

#include "client/core/runtime/Component.h"
#include "client/core/runtime/Lifetime.h"

namespace tarvolo::runtime {
class Node;
}

namespace tarvolo {

class LeanPopup;

class LeanMenu : public runtime::Component {
 public:
  // Sorting order of the popup while the menu is open; the blocker sits one below it.
  static constexpr int kMenuSortingOrder = 30000;

  LeanPopup* popup() const;
  void SetPopup(LeanPopup* popup);
  // The blocker while the menu is open, else null.
  runtime::Node* blocker() const;

  void OpenMenu();
  void CloseMenu();

 protected:
  void Start() override;

 private:
  void CreateBlocker(runtime::Node& rootCanvasNode, const std::string& sortingLayer, int sortingOrder);

  LeanPopup* popup_ = nullptr;
  runtime::LifetimeToken popupAlive_;
  runtime::Node* blocker_ = nullptr;
  runtime::LifetimeToken blockerAlive_;
};

}  // namespace tarvolo
