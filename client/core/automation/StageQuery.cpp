/*
 * Answers the automation commands' questions by walking the stage's two trees and reading the
 * components on their nodes. VisibleNodes is the base: looking up a name or path and listing texts
 * both filter its result. Taps are judged separately, by climbing to the node that receives them
 * and checking its groups, canvas and components, so a visible node need not be interactable.
 * Nothing is cached, and each call reflects the stage at that moment.
 */
#include "client/core/automation/StageQuery.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>

#include "client/core/runtime/PointerEvents.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Canvas.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/ScrollView.h"
#include "client/core/runtime/widgets/Selectable.h"
#include "client/core/runtime/widgets/Slider.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"

namespace tarvolo::automation {
namespace {

using runtime::Node;

constexpr runtime::Rect kDesignArea{0.0F, 0.0F, runtime::kDesignWidth, runtime::kDesignHeight};

// Edges count as inside: a box at x = -100 with width 100 ends exactly at 0 and still meets the
// area.
bool MeetsDesignArea(const runtime::Rect& box) {
  return box.x <= kDesignArea.width && box.x + box.width >= 0.0F && box.y <= kDesignArea.height &&
         box.y + box.height >= 0.0F;
}

// An input field that only its own fade hides and that still takes touches: a code field drawn as boxes by
// the texts beneath it, which a person taps and types into.
bool IsHiddenFieldOverDrawnText(const Node& node) {
  const auto* fade = node.GetComponent<runtime::FadeGroup>();
  // The parent's effective alpha must be above zero, so a field within a group that is itself
  // faded out stays hidden. A node without a parent never qualifies.
  return node.GetComponent<runtime::InputField>() && fade && fade->alpha() == 0.0F && node.Parent() &&
         runtime::FadeGroup::EffectiveAlpha(*node.Parent()) > 0.0F && runtime::FadeGroup::AllowsTouches(node);
}

// Faded out, scaled away (as a closed popup is) or off the screen: not visible.
bool IsVisible(const Node& node) {
  const runtime::Vec3 scale = node.WorldScale();
  const bool shown = runtime::FadeGroup::EffectiveAlpha(node) > 0.0F || IsHiddenFieldOverDrawnText(node);
  // Only a scale of exactly zero hides a node; a mirrored one, with a negative scale, is still
  // visible.
  return shown && scale.x != 0.0F && scale.y != 0.0F && MeetsDesignArea(node.WorldRect());
}

// Lists a parent before its children and leaves out the root it starts from. An inactive child
// cuts off its whole subtree, but one that is merely not visible does not, since a child may lie
// on the screen when its parent's box is outside it.
void CollectVisible(Node& node, std::vector<Node*>& out) {
  for (const auto& child : node.Children()) {
    if (!child->ActiveSelf()) continue;
    if (IsVisible(*child)) out.push_back(child.get());
    CollectVisible(*child, out);
  }
}

// Ignores activity and visibility on purpose of the failure text: it tells a hidden node from one
// that does not exist.
bool AnyNodeNamed(const Node& node, std::string_view name) {
  for (const auto& child : node.Children()) {
    if (child->Name() == name || AnyNodeNamed(*child, name)) return true;
  }
  return false;
}

// "<b>Hi</b>" becomes "Hi", and a lone "<" stays. Anything between a "<" and the next ">" goes,
// even when it is no tag: "1 < 2 > 0" loses its middle.
std::string WithoutTags(const std::string& text) {
  static const std::regex kTag("<[^<>]*>");
  return std::regex_replace(text, kTag, "");
}

// An enabled receiver that is not a Selectable acts as it is, while a Selectable must also be
// interactable. One that fails does not rule out another on the same node.
template <class Receiver>
bool ReceiverActs(const Node& node) {
  for (const auto& component : node.Components()) {
    if (!component->IsEnabled() || !dynamic_cast<const Receiver*>(component.get())) continue;
    const auto* control = dynamic_cast<const runtime::Selectable*>(component.get());
    if (!control || control->IsInteractable()) return true;
  }
  return false;
}

}  // namespace

// The pointers are borrowed from the tree, so the list must not be used after a change that
// removes nodes.
std::vector<Node*> VisibleNodes(runtime::Stage& stage) {
  std::vector<Node*> nodes;
  CollectVisible(stage.SceneRoot(), nodes);
  CollectVisible(stage.PersistentRoot(), nodes);
  return nodes;
}

std::string StagePath(const Node& node) {
  std::string path = node.Path();
  const auto slash = path.find('/');
  // Drops the root's name, so "Root/Splash/Title" gives "Splash/Title". A root has no slash in its
  // path and keeps its whole name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A slash makes the argument a path; without one it is compared with node names alone. Two visible
// siblings with the same name share a path, so even a path can be ambiguous.
std::variant<Node*, std::string> FindVisibleNode(runtime::Stage& stage, std::string_view nameOrPath) {
  const bool byPath = nameOrPath.find('/') != std::string_view::npos;
  std::vector<Node*> matches;
  for (Node* node : VisibleNodes(stage)) {
    if (byPath ? StagePath(*node) == nameOrPath : node->Name() == nameOrPath) matches.push_back(node);
  }
  if (matches.size() == 1) return matches.front();
  const std::string quoted = "\"" + std::string(nameOrPath) + "\"";
  if (matches.empty()) {
    const bool exists = byPath ? stage.Find(nameOrPath) != nullptr
                               : AnyNodeNamed(stage.SceneRoot(), nameOrPath) ||
                                     AnyNodeNamed(stage.PersistentRoot(), nameOrPath);
    return exists ? quoted + " is not visible" : "no node " + quoted + " on the stage";
  }
  std::string paths;
  for (const Node* node : matches) paths += (paths.empty() ? "" : ", ") + StagePath(*node);
  return fmt::format("{} visible nodes are {}: {}", matches.size(), quoted, paths);
}

// A text label takes precedence over an input field on the same node, even when the label is
// empty. Tags are removed only from rich text, as plain text shows them literally.
std::string ShownText(const Node& node) {
  if (const auto* label = node.GetComponent<runtime::Text>()) {
    return label->richText ? WithoutTags(label->text) : label->text;
  }
  if (const auto* field = node.GetComponent<runtime::InputField>()) return field->text();
  return {};
}

std::vector<std::string> VisibleTexts(runtime::Stage& stage) {
  std::vector<std::string> texts;
  for (const Node* node : VisibleNodes(stage)) {
    if (std::string text = ShownText(*node); !text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

// Only the component's enabled state is checked. A button that is enabled but not interactable
// still owns the tap, so the search does not pass on to an ancestor; callers test the owner with
// IsInteractable.
Node* TapOwner(Node& node) {
  for (Node* current = &node; current; current = current->Parent()) {
    for (const auto& component : current->Components()) {
      if (component->IsEnabled() && dynamic_cast<const runtime::ClickReceiver*>(component.get())) return current;
    }
  }
  return nullptr;
}

bool IsInteractable(const Node& node) {
  if (!node.ActiveInHierarchy() || !runtime::FadeGroup::AllowsTouches(node) ||
      !runtime::FadeGroup::AllowsInteraction(node)) {
    return false;
  }
  if (const runtime::Canvas* canvas = runtime::Canvas::SortingCanvasOf(node); canvas && !canvas->receivesTouches) {
    return false;
  }
  // Looks at this node alone, not its ancestors, so a label without a receiver of its own is not
  // interactable even inside a working button.
  return ReceiverActs<runtime::ClickReceiver>(node) || ReceiverActs<runtime::DragReceiver>(node);
}

// The order decides for a node with several components: one with both a button and an image is a
// button, and the plain text and image kinds come last.
std::string_view NodeKind(const Node& node) {
  if (node.GetComponent<runtime::InputField>()) return runtime::InputField::kKind;
  if (node.GetComponent<runtime::Toggle>()) return runtime::Toggle::kKind;
  if (node.GetComponent<runtime::Button>()) return runtime::Button::kKind;
  if (node.GetComponent<runtime::Slider>()) return runtime::Slider::kKind;
  if (node.GetComponent<runtime::ScrollView>()) return runtime::ScrollView::kKind;
  if (node.GetComponent<runtime::Text>()) return runtime::Text::kKind;
  if (node.GetComponent<runtime::Image>()) return runtime::Image::kKind;
  return "node";
}

runtime::Vec2 Centre(const Node& node) {
  const runtime::Rect box = node.WorldRect();
  return {box.x + box.width / 2.0F, box.y + box.height / 2.0F};
}

Node* CoverOver(runtime::Stage& stage, const Node& node) {
  Node* hit = stage.HitTest(Centre(node));
  // A hit on the node's own parts or on something that contains it is no cover.
  if (!hit || hit == &node || hit->IsDescendantOf(node) || node.IsDescendantOf(*hit)) return nullptr;
  const std::vector<Node*> order = stage.DrawOrder();
  const auto drawn = [&](const Node* which) { return std::find(order.begin(), order.end(), which) - order.begin(); };
  // A hit drawn earlier lies beneath the node, which lets the touch through, so it covers nothing.
  // A node missing from the draw order is given the position past the end, and nothing counts as
  // drawn after it.
  return drawn(hit) > drawn(&node) ? hit : nullptr;
}

// A label might read: Splash/Title text "Hello" 10,20,200,40 -. JSON quoting keeps a text with
// line breaks on one line.
std::string DescribeNode(const Node& node) {
  const runtime::Rect box = node.WorldRect();
  return fmt::format("{} {} {} {:g},{:g},{:g},{:g} {}", StagePath(node), NodeKind(node),
                     nlohmann::json(ShownText(node)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                     box.x, box.y, box.width, box.height, IsInteractable(node) ? "interactable" : "-");
}

}  // namespace tarvolo::automation
