#include "client/app/renderer/StagePainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QPainterPath>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "client/app/renderer/NodeReach.h"
#include "client/app/renderer/RichTextHtml.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Selectable.h"
#include "client/core/runtime/widgets/Slider.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo::qt {

namespace {

Q_LOGGING_CATEGORY(lcStage, "tarvolo.stage")

QColor ToQColor(const runtime::Color& color) { return QColor::fromRgbF(color.r, color.g, color.b, color.a); }

// The part of `box` a partly filled image shows.
QPainterPath FillArea(const QRectF& box, runtime::FillMethod method, float amount) {
  QPainterPath area;
  switch (method) {
    case runtime::FillMethod::Horizontal:
      area.addRect(QRectF(box.topLeft(), QSizeF(box.width() * amount, box.height())));
      break;
    case runtime::FillMethod::Vertical:
      area.addRect(QRectF(box.left(), box.bottom() - box.height() * amount, box.width(), box.height() * amount));
      break;
    case runtime::FillMethod::Radial: {
      // Clockwise from the top, over a circle large enough to cover the corners.
      const double radius = std::hypot(box.width(), box.height()) / 2.0;
      const QRectF circle(box.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
      area.moveTo(box.center());
      area.arcTo(circle, 90.0, -360.0 * amount);
      area.closeSubpath();
      break;
    }
  }
  return area;
}

Qt::Alignment AlignmentOf(runtime::TextAlignment alignment) {
  switch (alignment) {
    case runtime::TextAlignment::Left:
      return Qt::AlignLeft;
    case runtime::TextAlignment::Right:
      return Qt::AlignRight;
    case runtime::TextAlignment::Center:
      break;
  }
  return Qt::AlignHCenter;
}

// How much of its opacity a labelled control switched off by its own flag keeps, with everything drawn on it.
// Unlabelled ones (own cards that can be chosen only at times) keep their look, and so does a see-through tap
// area laid over a picture (the middle cards, usable only in the player's turn): only controls that show as
// controls, a plate of their own or a text link, look switched off.
constexpr double kSwitchedOffOpacity = 0.45;

bool HoldsPicture(const runtime::Node& node) {
  for (const auto& child : node.Children()) {
    const auto* image = child->GetComponent<runtime::Image>();
    if ((image && !image->sprite.empty()) || HoldsPicture(*child)) return true;
  }
  return false;
}

bool LooksLikeAControl(const runtime::Node& control) {
  if (!control.GetComponentInChildren<runtime::Text>()) return false;
  const auto* plate = control.GetComponent<runtime::Image>();
  return (plate && plate->color.a > 0.0F) || !HoldsPicture(control);
}

bool SwitchedOff(const runtime::Node& node) {
  for (const runtime::Node* at = &node; at; at = at->Parent()) {
    const auto* control = at->GetComponent<runtime::Selectable>();
    if (control && !control->interactable() && LooksLikeAControl(*at)) return true;
  }
  return false;
}

// A node with a negative world scale is drawn mirrored within its box, on that axis.
void MirrorByScale(QPainter& painter, const runtime::Node& node, const QRectF& box) {
  const runtime::Vec3 scale = node.WorldScale();
  if (scale.x >= 0.0F && scale.y >= 0.0F) return;
  const QPointF centre = box.center();
  painter.translate(centre);
  painter.scale(scale.x < 0.0F ? -1.0 : 1.0, scale.y < 0.0F ? -1.0 : 1.0);
  painter.translate(-centre);
}

// The size to paint a node's picture at: its box, or, while the node is shrunk by its scale (a popup growing in
// or closing), the box it has at full size, drawn smaller. A shrinking node then reuses one picture instead of
// painting a new one at every frame's size.
QSize ArtSizeAtRest(const runtime::Node& node, const QRectF& box) {
  const runtime::Vec3 scale = node.WorldScale();
  const double shrinkX = std::min(1.0, std::abs(static_cast<double>(scale.x)));
  const double shrinkY = std::min(1.0, std::abs(static_cast<double>(scale.y)));
  if (shrinkX <= 0.0 || shrinkY <= 0.0) return box.size().toSize();
  return QSizeF(box.width() / shrinkX, box.height() / shrinkY).toSize();
}

// Whether a sprite lies under `root` ("Cards" for "Cards/As" and for "Cards\As").
bool IsUnder(const QString& sprite, QLatin1String root) {
  return sprite.size() > root.size() && sprite.startsWith(root) &&
         (sprite[root.size()] == QLatin1Char('/') || sprite[root.size()] == QLatin1Char('\\'));
}

// The picture a sprite names under the stage's look: card faces in the four-colour deck when it is on.
QString SpriteId(const std::string& sprite, const runtime::StageLook& look) {
  QString id = QString::fromStdString(sprite);
  if (look.fourColourDeck && IsUnder(id, QLatin1String("Cards"))) {
    id += id.contains(QLatin1Char('?')) ? QLatin1String("&deck=four") : QLatin1String("?deck=four");
  }
  return id;
}

bool IsFelt(const QString& sprite) {
  return IsUnder(sprite, QLatin1String("Felt")) || IsUnder(sprite, QLatin1String("Table"));
}

bool IsCard(const QString& sprite) {
  return IsUnder(sprite, QLatin1String("Cards")) || IsUnder(sprite, QLatin1String("CardBack"));
}

// Eight copies around the text in a colour against its own, so it reads on any background.
void DrawHalo(QPainter& painter, const QRectF& box, int flags, const QString& words, const QColor& ink,
              double scale) {
  const QColor halo = ink.lightnessF() > 0.5 ? QColor(0, 0, 0, 230) : QColor(255, 255, 255, 230);
  const double step = std::max(1.0, 2.0 * scale);
  painter.save();
  painter.setPen(halo);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx != 0 || dy != 0) painter.drawText(box.translated(dx * step, dy * step), flags, words);
    }
  }
  painter.restore();
}

const QColor kControlOutline(255, 212, 0);

// The height, in design units, of the tallest one-line input field; taller ones write their text as a line of it.
constexpr double kOneLineFieldHeight = 110.0;

}  // namespace

void StagePainter::Paint(QPainter& painter, const runtime::Stage& stage, QSizeF pixels) {
  Paint(painter, stage, pixels, QRectF(QPointF(0, 0), pixels));
}

void StagePainter::Paint(QPainter& painter, const runtime::Stage& stage, QSizeF pixels, const QRectF& area) {
  art_.BeginFrame();
  const DesignViewport viewport(pixels);
  look_ = stage.Look();
  scale_ = viewport.Scale();
  baseFont_ = painter.font();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const runtime::Node* node : stage.DrawOrder()) {
    const double alpha = runtime::FadeGroup::EffectiveAlpha(*node);
    if (alpha <= 0.0) continue;
    const QRectF drawable = DrawableArea(*node, viewport);
    const QRectF visible = drawable & area;
    if (visible.isEmpty()) continue;
    const QRectF box = viewport.ToPixels(node->WorldRect());
    // A node scaled to nothing (a closed scale popup) draws nothing, its text included.
    if (box.isEmpty()) continue;
    // A node draws within its reach, the area a change of it repaints; what lies wholly outside the area asked for
    // is left as it was.
    const QRectF reached = NodeReach(*node, box, drawable) & visible;
    if (reached.isEmpty()) continue;
    painter.setClipRect(reached);
    painter.setOpacity(SwitchedOff(*node) ? alpha * kSwitchedOffOpacity : alpha);
    painter.save();
    MirrorByScale(painter, *node, box);
    if (const auto* image = node->GetComponent<runtime::Image>(); image && image->IsEnabled()) {
      DrawImage(painter, *node, *image, box);
    }
    if (const auto* slider = node->GetComponent<runtime::Slider>(); slider && slider->IsEnabled()) {
      DrawSliderFill(painter, *slider, box);
    }
    if (const auto* text = node->GetComponent<runtime::Text>(); text && text->IsEnabled()) {
      DrawText(painter, *text, box, viewport.Scale());
    }
    if (const auto* field = node->GetComponent<runtime::InputField>(); field && field->IsEnabled()) {
      DrawInputField(painter, *field, box);
    }
    painter.restore();
  }
  painter.restore();
}

void StagePainter::DrawImage(QPainter& painter, const runtime::Node& node, const runtime::Image& image,
                             const QRectF& box) {
  if (box.isEmpty() || image.fillAmount() <= 0.0F || image.color.a <= 0.0F) return;
  painter.save();
  painter.setOpacity(painter.opacity() * image.color.a);
  if (image.fillAmount() < 1.0F)
    painter.setClipPath(FillArea(box, image.fillMethod, image.fillAmount()), Qt::IntersectClip);
  if (image.sprite.empty()) {
    painter.fillRect(box, QColor::fromRgbF(image.color.r, image.color.g, image.color.b));
  } else {
    const QSize size = ArtSizeAtRest(node, box);
    const QString sprite = SpriteId(image.sprite, look_);
    QColor tint = ToQColor(image.color);
    // At high contrast the felt and the table top darken, so that cards, chips and text stand out on them.
    if (look_.highContrast && IsFelt(sprite)) tint = tint.darker(165);
    const QImage picture = art_.Get(sprite, size, tint);
    // Avatars are round, inside the round ring of their seat.
    if (IsUnder(sprite, QLatin1String("Avatars"))) {
      QPainterPath round;
      round.addEllipse(box);
      painter.setClipPath(round, Qt::IntersectClip);
    }
    if (!picture.isNull()) painter.drawImage(box, picture);
    if (look_.highContrast) DrawContrastMarks(painter, node, sprite, box, scale_);
  }
  painter.restore();
}

void StagePainter::DrawSliderFill(QPainter& painter, const runtime::Slider& slider, const QRectF& box) {
  const double filled = std::clamp(static_cast<double>(slider.normalizedValue()), 0.0, 1.0);
  if (box.isEmpty() || filled <= 0.0) return;
  const double inset = std::min(box.width(), box.height()) * 0.18;
  const QRectF track = box.adjusted(inset, inset, -inset, -inset);
  const QRectF fill = slider.vertical
                          ? QRectF(track.left(), track.bottom() - track.height() * filled, track.width(),
                                   track.height() * filled)
                          : QRectF(track.topLeft(), QSizeF(track.width() * filled, track.height()));
  const double radius = std::min(track.width(), track.height()) / 2.0;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 196, 0));
  painter.drawRoundedRect(fill, radius, radius);
  painter.restore();
}

void StagePainter::DrawContrastMarks(QPainter& painter, const runtime::Node& node, const QString& sprite,
                                     const QRectF& box, double scale) {
  const double radius = std::min(box.width(), box.height()) * 0.12;
  if (IsCard(sprite)) {
    const double width = std::max(1.5, 3.0 * scale);
    painter.setPen(QPen(Qt::black, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
  } else if (node.GetComponent<runtime::Selectable>()) {
    const double width = std::max(2.0, 4.0 * scale);
    painter.setPen(QPen(kControlOutline, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
  }
}

void StagePainter::DrawText(QPainter& painter, const runtime::Text& text, const QRectF& box, double scale) {
  if (text.text.empty() || text.color.a <= 0.0F) return;
  const QString words = QString::fromStdString(text.text);
  QFont font = FontFor(baseFont_, text.font);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.fontSize * scale))));
  painter.setFont(font);
  painter.setPen(ToQColor(text.color));
  if (text.richText && HasRichTextMarkup(words)) {
    DrawRichText(painter, words, text, box, scale);
    return;
  }
  const int flags = static_cast<int>(AlignmentOf(text.alignment) | Qt::AlignVCenter) |
                    (box.isEmpty() ? Qt::TextDontClip : Qt::TextWordWrap);
  font.setPixelSize(fitter_.PixelSize(font, box, flags, words));
  painter.setFont(font);
  if (look_.highContrast) DrawHalo(painter, box, flags, words, ToQColor(text.color), scale);
  painter.drawText(box, flags, words);
}

QFont StagePainter::FontFor(const QFont& base, const std::string& family) {
  if (family.empty()) return base;
  auto known = families_.find(family);
  if (known == families_.end()) {
    const bool installed = QFontDatabase::hasFamily(QString::fromStdString(family));
    if (!installed) {
      qCWarning(lcStage).noquote().nospace() << "the font \"" << QString::fromStdString(family)
                                             << "\" is not installed: its texts show in " << base.family();
    }
    known = families_.emplace(family, installed).first;
  }
  if (!known->second) return base;
  QFont font = base;
  font.setFamily(QString::fromStdString(family));
  return font;
}

void StagePainter::DrawRichText(QPainter& painter, const QString& words, const runtime::Text& text, const QRectF& box,
                                double scale) {
  const int spritePixels = painter.font().pixelSize();
  const RichTextHtml rich = ToRichTextHtml(words, scale, spritePixels);
  QTextDocument document;
  document.setDocumentMargin(0);
  document.setDefaultFont(painter.font());
  QTextOption option(AlignmentOf(text.alignment));
  option.setWrapMode(box.isEmpty() ? QTextOption::NoWrap : QTextOption::WordWrap);
  document.setDefaultTextOption(option);
  for (const QString& sprite : rich.sprites) {
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("art:") + sprite),
                         art_.Get(sprite, QSize(spritePixels, spritePixels), Qt::white));
  }
  document.setHtml(rich.html);
  document.setTextWidth(box.isEmpty() ? document.idealWidth() : box.width());

  const QSizeF size = document.size();
  QPointF origin(box.left(), box.center().y() - size.height() / 2.0);
  if (box.isEmpty()) origin.setX(box.left() - size.width() / 2.0);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, ToQColor(text.color));
  painter.save();
  painter.translate(origin);
  document.documentLayout()->draw(&painter, context);
  painter.restore();
}

void StagePainter::DrawInputField(QPainter& painter, const runtime::InputField& field, const QRectF& box) {
  if (box.isEmpty()) return;
  const bool empty = field.text().empty();
  // A focused field shows its caret instead of the placeholder.
  QString shown =
      QString::fromStdString(empty ? (field.isFocused() ? std::string() : field.placeholder) : field.text());
  if (field.isFocused()) shown += QLatin1Char('|');
  if (shown.isEmpty()) return;
  // The text is one line, sized for the field's height up to that of a one-line field; a taller field (a
  // message box) writes it along its top. A text wider than the field shows its end, where the typing is.
  const double line = std::min(box.height(), kOneLineFieldHeight * scale_);
  const QRectF lineBox(box.left() + line * 0.3, box.top(), std::max(0.0, box.width() - line * 0.6), line);
  QFont font = painter.font();
  font.setPixelSize(std::max(1, static_cast<int>(line * 0.5)));
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  painter.setFont(font);
  painter.setPen(empty ? QColor(0x80, 0x80, 0x80) : QColor(0x20, 0x20, 0x20));
  const QString fitted = painter.fontMetrics().elidedText(shown, Qt::ElideLeft, static_cast<int>(lineBox.width()));
  painter.drawText(lineBox, Qt::AlignLeft | Qt::AlignVCenter, fitted);
  painter.restore();
}

}  // namespace tarvolo::qt
