#pragma once
// Questions about what the stage shows, as a person looking at the screen would ask them: which nodes are
// visible, which one a name or path means, what texts can be read, what can be tapped or dragged.
//
// A node is visible when it is active, not faded out entirely, not scaled to nothing, and its rectangle meets the
// design area. An input field faded out by its own group over a visible parent, still taking touches, counts as
// visible: it is what a person taps to type into boxes drawn beneath it.
// Paths run from the top of the scene or of the persistent nodes: "Splash/Title".

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "client/core/runtime/Geometry.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/Stage.h"

namespace tarvolo::automation {

// Every visible node, in tree order: the scene's, then the persistent ones.
std::vector<runtime::Node*> VisibleNodes(runtime::Stage& stage);

// "Splash/Title": the node's path below its root.
std::string StagePath(const runtime::Node& node);

// The visible node with this name, unique among the visible nodes, or at this path (with a '/'); otherwise why
// there is none: missing, not visible, or more than one.
std::variant<runtime::Node*, std::string> FindVisibleNode(runtime::Stage& stage, std::string_view nameOrPath);

// What the node shows as words: its text label (without rich-text tags) or its input field's text.
std::string ShownText(const runtime::Node& node);
// The shown texts of the visible nodes that have any, in tree order.
std::vector<std::string> VisibleTexts(runtime::Stage& stage);

// The node that takes a tap on `node`: itself or its nearest ancestor with a tap receiver; null for none.
runtime::Node* TapOwner(runtime::Node& node);
// Whether a tap or drag on the node itself would act now: it has a receiver that is enabled (and interactable,
// for a control), and its groups let touches and interaction through.
bool IsInteractable(const runtime::Node& node);

// "button", "toggle", "inputField", "slider", "scrollView", "text", "image", or "node" for none of them.
std::string_view NodeKind(const runtime::Node& node);

runtime::Vec2 Centre(const runtime::Node& node);

// What a pointer over the centre of `node` rests on instead of it: the node drawn over it there that takes the
// pointer (not the node itself, one of its own, or one it lies within); null when nothing covers it.
runtime::Node* CoverOver(runtime::Stage& stage, const runtime::Node& node);

// One line describing a visible node: path, kind, shown text (JSON-quoted), rectangle "x,y,width,height" in
// design units (y up), then "interactable" or "-".
std::string DescribeNode(const runtime::Node& node);

}  // namespace tarvolo::automation
