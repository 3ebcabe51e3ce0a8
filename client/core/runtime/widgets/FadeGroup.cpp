/*
 * Answers how faded, usable or touchable a node is by walking from it up to the root and combining
 * the enabled groups met on the way.
 */
#include "client/core/runtime/widgets/FadeGroup.h"

#include "client/core/runtime/Node.h"

namespace tarvolo::runtime {
namespace {

// Walks the groups from `node` upwards until one ignores its parents; `visit` returns false to stop.
template <class Visit>
void ForEachGroup(const Node& node, Visit visit) {
  for (const Node* current = &node; current; current = current->Parent()) {
    const FadeGroup* group = current->GetComponent<FadeGroup>();
    // A disabled group is skipped whole, so its flag for ignoring parents does not end the walk
    // either.
    if (!group || !group->IsEnabled()) continue;
    // The visit comes first, so a group that ignores its parents still counts itself.
    if (!visit(*group) || group->ignoreParentGroups()) return;
  }
}

}  // namespace

float FadeGroup::EffectiveAlpha(const Node& node) {
  float alpha = 1.0F;
  ForEachGroup(node, [&](const FadeGroup& group) {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    alpha *= group.alpha();
    return true;
  });
  return alpha;
}

bool FadeGroup::AllowsInteraction(const Node& node) {
  bool allowed = true;
  // The assignment's value doubles as the visitor's result, so the first group that refuses ends
  // the walk.
  ForEachGroup(node, [&](const FadeGroup& group) { return allowed = group.interactable(); });
  return allowed;
}

bool FadeGroup::AllowsTouches(const Node& node) {
  bool allowed = true;
  ForEachGroup(node, [&](const FadeGroup& group) { return allowed = group.blocksRaycasts(); });
  return allowed;
}

}  // namespace tarvolo::runtime
