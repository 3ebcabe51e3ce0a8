/*
 * Finds the pixels to repaint by comparing two surveys of the stage. Survey walks the active nodes
 * from both roots and gives each a look value and the area it may draw into. StageDamage keeps the
 * last survey and joins the areas of nodes that differ from it. Each call to Changed replaces that
 * survey, so its answer counts only from the call before.
 */
#include "client/app/renderer/StageDamage.h"

#include "client/app/renderer/DesignViewport.h"
#include "client/app/renderer/NodeReach.h"
#include "client/core/runtime/DrawnState.h"
#include "client/core/runtime/widgets/FadeGroup.h"

namespace tarvolo::qt {
namespace {

class Survey {
 public:
  Survey(runtime::Stage& stage, const DesignViewport& viewport) : viewport_(viewport) {
    const std::vector<runtime::Node*> order = stage.DrawOrder();
    // Filled before the walk, because Add looks up each node's place in it.
    for (std::size_t i = 0; i < order.size(); ++i) orderOf_[order[i]] = static_cast<int>(i);
    AddChildren(stage.SceneRoot(), 0);
    AddChildren(stage.PersistentRoot(), 1);
  }

  StageDamage::DrawnNodes TakeNodes() { return std::move(nodes_); }

 private:
  void AddChildren(const runtime::Node& parent, std::uint64_t parentLook) {
    for (const auto& child : parent.Children()) {
      // An inactive child is left out with all below it, so hiding a panel makes its nodes count
      // as gone and damages their old areas.
      if (child->ActiveSelf()) Add(*child, parentLook);
    }
  }

  void Add(const runtime::Node& node, std::uint64_t parentLook) {
    const QRectF box = viewport_.ToPixels(node.WorldRect());
    const QRectF drawable = DrawableArea(node, viewport_);
    runtime::DrawnState look;
    look.Add(parentLook)
        .Add(static_cast<float>(box.x()))
        .Add(static_cast<float>(box.y()))
        .Add(static_cast<float>(box.width()))
        .Add(static_cast<float>(box.height()))
        .Add(static_cast<float>(drawable.x()))
        .Add(static_cast<float>(drawable.y()))
        .Add(static_cast<float>(drawable.width()))
        .Add(static_cast<float>(drawable.height()))
        .Add(runtime::FadeGroup::EffectiveAlpha(node));
    if (const auto drawn = orderOf_.find(&node); drawn != orderOf_.end()) look.Add(drawn->second);
    for (const auto& component : node.Components()) {
      look.Add(component->IsEnabled());
      component->AddDrawnState(look);
    }
    nodes_[&node] = {look.Value(), NodeReach(node, box, drawable)};
    // Hands this node's look down as a seed, so a change here changes the looks of all nodes below
    // it.
    AddChildren(node, look.Value());
  }

  const DesignViewport& viewport_;
  std::unordered_map<const runtime::Node*, int> orderOf_;
  StageDamage::DrawnNodes nodes_;
};

}  // namespace

QRectF StageDamage::Changed(runtime::Stage& stage, QSizeF pixels) {
  const DesignViewport viewport(pixels);
  DrawnNodes now = Survey(stage, viewport).TakeNodes();
  // A new look (deck colours, contrast) redraws every picture although no node changed.
  const bool whole = whole_ || pixels != pixels_ || !(stage.Look() == look_);
  QRectF damage;
  if (!whole) {
    for (const auto& [node, drawn] : now) {
      const auto before = last_.find(node);
      if (before == last_.end()) {
        damage |= drawn.area;
      } else if (before->second.look != drawn.look) {
        // Joining gives one bounding rectangle: a 20 by 20 area moving from x 10 to x 50 damages x
        // 10 to 70.
        damage |= drawn.area | before->second.area;
      }
    }
    for (const auto& [node, drawn] : last_) {
      // The node may be destroyed by now; its pointer serves only as a key and is not followed.
      if (!now.contains(node)) damage |= drawn.area;
    }
  }
  // Kept after a whole repaint too, so the next call has something to compare with.
  last_ = std::move(now);
  pixels_ = pixels;
  look_ = stage.Look();
  whole_ = false;
  return whole ? QRectF(QPointF(0, 0), pixels) : damage;
}

void StageDamage::Reset() { whole_ = true; }

}  // namespace tarvolo::qt
