/*
 * Resolves widget names to nodes, either below one root or across a list of top-level nodes, and
 * collects a line for each failed lookup.
 */
#include "client/core/runtime/WidgetBinder.h"

#include "client/core/runtime/Diagnostics.h"

namespace tarvolo::runtime {

Node* WidgetBinder::Lookup(std::string_view path) const {
  if (!root_) return LookupInTopLevel(path);
  if (path.find('/') != std::string_view::npos) return root_->Find(path);
  // A direct child wins over a deeper node of the same name.
  if (Node* child = root_->Find(path)) return child;
  return root_->FindDescendant(path);
}

Node* WidgetBinder::LookupInTopLevel(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Node* top : topLevel_) {
    if (top->Name() != first) continue;
    // The first top-level node with a matching name decides: for "Panel/Button" the rest,
    // "Button", is sought only under that "Panel".
    return slash == std::string_view::npos ? top : top->Find(path.substr(slash + 1));
  }
  if (slash != std::string_view::npos) return nullptr;
  for (Node* top : topLevel_) {
    if (Node* found = top->FindDescendant(path)) return found;
  }
  return nullptr;
}

Node* WidgetBinder::RequireNode(std::string_view path) {
  Node* node = Lookup(path);
  if (!node) Missing(path, "node", false);
  return node;
}

// Builds lines such as "Lobby: missing node 'Pot'", or "Lobby: node 'Pot' has no button" when the
// node exists without the widget.
void WidgetBinder::Missing(std::string_view path, std::string_view kind, bool nodeFound) {
  std::string line = context_ + ": ";
  if (nodeFound) {
    line += "node '" + std::string(path) + "' has no " + std::string(kind);
  } else {
    line += "missing " + std::string(kind) + " '" + std::string(path) + "'";
  }
  ReportFailure(line);
  missing_.push_back(std::move(line));
}

std::string WidgetBinder::Error() const {
  std::string joined;
  for (const std::string& line : missing_) {
    if (!joined.empty()) joined += "; ";
    joined += line;
  }
  return joined;
}

}  // namespace tarvolo::runtime
