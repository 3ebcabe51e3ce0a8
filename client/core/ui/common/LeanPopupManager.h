#pragma once
// The registry of every popup that exists. One instance lives for the whole run, across scene changes.

#include <vector>

#include "client/core/runtime/Component.h"
#include "client/core/runtime/Lifetime.h"

namespace tarvolo::runtime {
class Runtime;
}

namespace tarvolo {

class LeanPopup;

class LeanPopupManager : public runtime::Component {
 public:
  // A registered popup, or null once its node is gone.
  class Entry {
   public:
    explicit Entry(LeanPopup& popup);
    LeanPopup* get() const { return alive_.Alive() ? popup_ : nullptr; }

   private:
    LeanPopup* popup_;
    runtime::LifetimeToken alive_;
  };

  // The instance, created on first use as a persistent node named "LeanPopupManager" on the runtime's stage.
  static LeanPopupManager* intance(runtime::Runtime& runtime);

  // Lists the popup unless it is listed already, then drops every entry whose popup no longer exists.
  void RegisterPopup(LeanPopup& popup);

  std::vector<Entry> allPopup;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tarvolo
