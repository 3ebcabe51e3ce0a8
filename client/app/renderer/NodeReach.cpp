#include "client/app/renderer/NodeReach.h"

#include "client/app/renderer/RichTextHtml.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/ScrollView.h"
#include "client/core/runtime/widgets/Slider.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo::qt {
namespace {

// Antialiased edges and rounded pixel boxes reach this far past a node's box.
constexpr double kEdgePixels = 2.0;

bool MaySpillOut(const runtime::Node& node) {
  const auto* text = node.GetComponent<runtime::Text>();
  return text && text->IsEnabled() && text->richText && HasRichTextMarkup(QString::fromStdString(text->text));
}

// Whether the node itself puts anything on screen: a picture or colour, a text, a field or a slider's fill. A
// bare container (a panel that only groups, fades or moves its children) draws nothing of its own.
bool DrawsItself(const runtime::Node& node) {
  if (const auto* image = node.GetComponent<runtime::Image>();
      image && image->IsEnabled() && image->color.a > 0.0F && image->fillAmount() > 0.0F) {
    return true;
  }
  if (const auto* text = node.GetComponent<runtime::Text>(); text && text->IsEnabled() && !text->text.empty()) {
    return true;
  }
  if (const auto* field = node.GetComponent<runtime::InputField>(); field && field->IsEnabled()) return true;
  const auto* slider = node.GetComponent<runtime::Slider>();
  return slider && slider->IsEnabled();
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
  if (!DrawsItself(node)) return {};
  // A rich text wraps at its box's width and is centred on it, so lines beyond the box's height spill above and
  // below it: up to a box's height each way.
  const double spill = MaySpillOut(node) ? box.height() : 0.0;
  return box.adjusted(-kEdgePixels, -kEdgePixels - spill, kEdgePixels, kEdgePixels + spill) & drawable;
}

}  // namespace tarvolo::qt
