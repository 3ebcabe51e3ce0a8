#include "client/app/renderer/NodeReach.h"

#include "client/app/renderer/RichTextHtml.h"
#include "client/core/runtime/widgets/ScrollView.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo::qt {
namespace {

// Antialiased edges and rounded pixel boxes reach this far past a node's box.
constexpr double kEdgePixels = 2.0;

bool MaySpillOut(const runtime::Node& node) {
  const auto* text = node.GetComponent<runtime::Text>();
  return text && text->IsEnabled() && text->richText && HasRichTextMarkup(QString::fromStdString(text->text));
}

}  // namespace

QRectF DrawableArea(const runtime::Node& node, const DesignViewport& viewport) {
  QRectF area = viewport.Content();
  for (const runtime::Node* above = node.Parent(); above; above = above->Parent()) {
    if (above->GetComponent<runtime::ScrollView>()) area &= viewport.ToPixels(above->WorldRect());
  }
  return area;
}

QRectF NodeReach(const runtime::Node& node, const QRectF& box, const QRectF& drawable) {
  if (MaySpillOut(node)) return drawable;
  return box.adjusted(-kEdgePixels, -kEdgePixels, kEdgePixels, kEdgePixels) & drawable;
}

}  // namespace tarvolo::qt
