#pragma once
// A group's opacity, touchability and interactability, applied to its node and everything below it
// (a nested group multiplies its opacity and can only take away touches and interaction).

#include <algorithm>
#include <memory>
#include <string_view>

#include "client/core/runtime/Component.h"
#include "client/core/runtime/DrawnState.h"

namespace tarvolo::runtime {

class FadeGroup : public Component {
 public:
  static constexpr std::string_view kKind = "fadeGroup";
  std::unique_ptr<Component> Clone() const override { return std::make_unique<FadeGroup>(*this); }
  void AddDrawnState(DrawnState& state) const override { state.Add(kKind).Add(alpha_).Add(ignoreParentGroups_); }
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0F, 1.0F); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Whether the group's nodes can be touched ("blocks raycasts"); when false touches pass through them.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  // A group that ignores its parents' groups starts the chain afresh.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // The combined effect of every group on `node` and above it.
  static float EffectiveAlpha(const Node& node);
  static bool AllowsInteraction(const Node& node);
  static bool AllowsTouches(const Node& node);

 private:
  float alpha_ = 1.0F;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace tarvolo::runtime
