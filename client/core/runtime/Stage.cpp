/*
 * Holds two root nodes, one for the current scene and one for nodes kept across scenes, and
 * answers questions about both trees. DrawOrder flattens the active nodes from back to front, and
 * HitTest and Overlapping walk that list backwards so the topmost node comes first.
 * RunPendingStarts gives enabled components their single Start call. Clearing a scene empties its
 * root but keeps the root itself.
 */
#include "client/core/runtime/Stage.h"

#include <algorithm>
#include <utility>

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/widgets/Canvas.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Graphic.h"

namespace tarvolo::runtime {
namespace {

std::unique_ptr<Node> MakeRoot(std::string name) {
  auto root = std::make_unique<Node>(std::move(name));
  RectTransform rect;
  // With anchors and pivot at zero, the root's origin is the lower left corner of the design area,
  // so world coordinates count up from there.
  rect.anchorMin = rect.anchorMax = {0.0F, 0.0F};
  rect.pivot = {0.0F, 0.0F};
  rect.sizeDelta = {kDesignWidth, kDesignHeight};
  root->SetRect(rect);
  root->AddComponent<Canvas>();
  return root;
}

// Parents are listed before their children and earlier siblings before later ones, so later
// entries draw on top. Stopping at an inactive node leaves out its whole subtree, which makes the
// node's own flag enough to test.
void CollectActive(Node& node, std::vector<Node*>& out) {
  if (!node.ActiveSelf()) return;
  out.push_back(&node);
  for (const auto& child : node.Children()) CollectActive(*child, out);
}

void CollectUnstarted(Node& node, std::vector<std::pair<LifetimeToken, Component*>>& out) {
  if (!node.ActiveSelf()) return;
  for (const auto& component : node.Components()) {
    // The node's token is kept beside the raw pointer so the caller can tell whether the component
    // still exists once other Start hooks have run.
    if (component->IsEnabled() && !component->HasStarted()) out.emplace_back(node.Token(), component.get());
  }
  for (const auto& child : node.Children()) CollectUnstarted(*child, out);
}

}  // namespace

Stage::Stage() : sceneRoot_(MakeRoot("Scene")), persistentRoot_(MakeRoot("Persistent")) {
  sceneRoot_->stage_ = this;
  persistentRoot_->stage_ = this;
}

Stage::~Stage() {
  sceneRoot_.reset();
  persistentRoot_.reset();
}

// The roots and nodes already persistent are left where they are without a report. A scene node
// moves directly under the persistent root and keeps its place on screen.
void Stage::MarkPersistent(Node& node) {
  if (&node == sceneRoot_.get() || &node == persistentRoot_.get()) return;
  if (!node.IsDescendantOf(*sceneRoot_)) {
    if (!node.IsDescendantOf(*persistentRoot_)) {
      ReportFailure("Only a node on the stage can be kept across scenes: '" + node.Path() + "'");
    }
    return;
  }
  node.SetParent(*persistentRoot_, true);
}

void Stage::ClearScene() {
  while (sceneRoot_->ChildCount() > 0) sceneRoot_->Child(sceneRoot_->ChildCount() - 1)->Destroy();
}

void Stage::RunPendingStarts() {
  // Start may create nodes with components of their own: those start in a further pass.
  for (int pass = 0; pass < 16; ++pass) {
    // The list is collected afresh in each pass. If new components still appear after 16 passes,
    // the rest stay unstarted until the next call, so an endless chain of creation cannot hang the
    // frame.
    std::vector<std::pair<LifetimeToken, Component*>> pending;
    CollectUnstarted(*sceneRoot_, pending);
    CollectUnstarted(*persistentRoot_, pending);
    if (pending.empty()) return;
    for (auto& [alive, component] : pending) {
      // The token is checked first because an earlier Start may have destroyed the node, and the
      // pointer must not be read then.
      if (!alive.Alive() || !component->IsEnabled() || component->HasStarted()) continue;
      // Marked before the call, so a nested run of pending starts from inside Start does not start
      // it again.
      component->started_ = true;
      component->Start();
    }
  }
}

Node* Stage::Find(std::string_view path) const {
  if (Node* found = sceneRoot_->Find(path)) return found;
  return persistentRoot_->Find(path);
}

std::vector<Node*> Stage::DrawOrder() const {
  std::vector<Node*> nodes;
  CollectActive(*sceneRoot_, nodes);
  CollectActive(*persistentRoot_, nodes);
  std::vector<std::pair<int, Node*>> keyed;
  keyed.reserve(nodes.size());
  for (Node* node : nodes) {
    const Canvas* canvas = Canvas::SortingCanvasOf(*node);
    keyed.emplace_back(canvas ? canvas->sortingOrder : 0, node);
  }
  // A stable sort keeps tree order among equal sorting orders: keys 0, 5, 0 for A, B, C give A, C,
  // B. Persistent nodes were collected last, so they lie above scene nodes of the same order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) nodes[i] = keyed[i].second;
  return nodes;
}

// Nodes that cannot take the touch are passed over rather than blocking it, so the point can reach
// something drawn behind them.
Node* Stage::HitTest(Vec2 point) const {
  const std::vector<Node*> order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Node& node = **it;
    const Graphic* graphic = node.GetComponent<Graphic>();
    if (!graphic || !graphic->IsEnabled() || !graphic->raycastTarget) continue;
    const Canvas* canvas = Canvas::SortingCanvasOf(node);
    if (canvas && !canvas->receivesTouches) continue;
    if (!FadeGroup::AllowsTouches(node)) continue;
    if (node.WorldRect().Contains(point)) return &node;
  }
  return nullptr;
}

// Only active nodes with a tag count, and the node's own subtree is left out. No graphic is
// needed, so a tagged ancestor or an invisible drop area can be found too.
std::vector<Node*> Stage::Overlapping(const Node& node) const {
  const Rect box = node.WorldRect();
  std::vector<Node*> found;
  const std::vector<Node*> order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Node* other = *it;
    if (other == &node || other->IsDescendantOf(node) || other->Tag().empty()) continue;
    if (other->WorldRect().Overlaps(box)) found.push_back(other);
  }
  return found;
}

}  // namespace tarvolo::runtime
