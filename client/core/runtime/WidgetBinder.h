#pragma once
// How a screen controller finds its widgets when its scene loads: each lookup names a node (a path "A/B" from the
// binder's root, or a plain name found anywhere below it) and the widget it must carry. A missing node or widget
// is reported at once with the scene and path, and remembered, so the controller checks ok() once after binding.
// A binder over a scene's top-level nodes (before they are on the stage) treats them as the root's children.

#include <string>
#include <string_view>
#include <vector>

#include "client/core/runtime/Node.h"

namespace tarvolo::runtime {

class WidgetBinder {
 public:
  WidgetBinder(Node& root, std::string context) : root_(&root), context_(std::move(context)) {}
  WidgetBinder(std::vector<Node*> topLevel, std::string context)
      : topLevel_(std::move(topLevel)), context_(std::move(context)) {}

  // The node at `path`, or null (reported).
  Node* RequireNode(std::string_view path);

  // The widget of type T on the node at `path`, or null (reported).
  template <class T>
  T* Require(std::string_view path) {
    Node* node = Lookup(path);
    T* widget = node ? node->GetComponent<T>() : nullptr;
    if (!widget) Missing(path, KindOf<T>(), node != nullptr);
    return widget;
  }

  bool ok() const { return missing_.empty(); }
  const std::vector<std::string>& missing() const { return missing_; }
  // One line naming every missing widget, for the controller's failure report.
  std::string Error() const;

 private:
  template <class T>
  static std::string_view KindOf() {
    if constexpr (requires { T::kKind; }) {
      return T::kKind;
    } else {
      return "component";
    }
  }
  Node* Lookup(std::string_view path) const;
  Node* LookupInTopLevel(std::string_view path) const;
  void Missing(std::string_view path, std::string_view kind, bool nodeFound);

  Node* root_ = nullptr;
  std::vector<Node*> topLevel_;
  std::string context_;
  std::vector<std::string> missing_;
};

}  // namespace tarvolo::runtime
