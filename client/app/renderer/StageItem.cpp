/*
 * Connects a Qt Quick item to the runtime: painting goes out, input goes in. ShowChanges asks
 * StageDamage what differs and schedules a repaint of that part, which paint later draws through
 * StagePainter with the hovered control's hint on top. Mouse positions are turned into design
 * points before they reach the runtime's input, and a press becomes either a drag or a tap. Keys
 * go in as core keys or as typed text. Without an attached runtime, painting and input to the
 * runtime do nothing.
 */
#include "client/app/renderer/StageItem.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <optional>

#include "client/app/renderer/DesignViewport.h"
#include "client/app/renderer/HintPainter.h"
#include "client/app/renderer/StageAccessible.h"
#include "client/core/runtime/widgets/KeyShortcut.h"

namespace tarvolo::qt {

namespace {

// Maps the keys the core knows and gives nothing for the rest: Key_C is two past Key_A and becomes
// 'C', while 5 has no core key. Plus and equal share one key, so plus also works without Shift
// where both are on the same key.
std::optional<runtime::Key> CoreKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return runtime::KeyForCharacter(static_cast<char>('A' + (qtKey - Qt::Key_A)));
  if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_4) return runtime::KeyForCharacter(static_cast<char>('1' + (qtKey - Qt::Key_1)));
  switch (qtKey) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
      return runtime::Key::Back;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return runtime::Key::Enter;
    case Qt::Key_Backspace:
      return runtime::Key::Backspace;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return runtime::Key::Plus;
    case Qt::Key_Minus:
      return runtime::Key::Minus;
    default:
      return std::nullopt;
  }
}

// Typed characters only: no control characters such as tab or delete.
bool IsTypedText(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control) return false;
  }
  return true;
}

}  // namespace

StageItem::StageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  // Needed for inputMethodEvent to be called, which brings text composed by an input method or an
  // on-screen keyboard.
  setFlag(ItemAcceptsInputMethod, true);
  setFlag(ItemIsFocusScope, true);
  setActiveFocusOnTab(true);
  setAcceptHoverEvents(true);
  setOpaquePainting(true);
  setFillColor(Qt::black);
  InstallStageAccessibility();
}

void StageItem::Attach(runtime::Runtime* runtime, ArtImageCache::Source art) {
  runtime_ = runtime;
  art_ = std::make_unique<ArtImageCache>(std::move(art));
  // Comes after the cache is made, since it does nothing without one; the painter is then built on
  // that cache.
  FitArtToWindow();
  painter_ = std::make_unique<StagePainter>(*art_);
  damage_.Reset();
  update();
}

void StageItem::paint(QPainter* painter) {
  if (!runtime_ || !painter_) return;
  // The scene graph clips the painter to the part asked for; the rest of the picture stays as it was.
  const QRectF whole(QPointF(0, 0), size());
  // In the item's pixels; a painter without a clip is taken to want the whole item.
  const QRectF asked = painter->hasClipping() ? painter->clipBoundingRect() & whole : whole;
  painter_->Paint(*painter, runtime_->stage(), size(), asked);
  const QString hint = HoveredHint();
  // Drawn after the stage so that it lies on top. A hint that isn't empty also means hovered_ is
  // alive, so it can be read here.
  if (!hint.isEmpty()) {
    const DesignViewport viewport(size());
    PaintHint(*painter, hint, viewport.ToPixels(hovered_->WorldRect()), viewport.Content(), viewport.Scale());
  }
}

void StageItem::AnnounceAccessibleChanges() {
  // Asking for the interface would create it, which is wasted work while no assistive technology
  // is running.
  if (!QAccessible::isActive()) return;
  if (auto* stage = dynamic_cast<StageAccessible*>(QAccessible::queryAccessibleInterface(this))) stage->Announce();
}

QString StageItem::HoveredHint() const {
  // The token is asked before hovered_ is followed, as the node may have been destroyed since the
  // pointer came to it.
  if (!hovered_ || !hoveredAlive_.Alive() || !hovered_->ActiveInHierarchy()) return {};
  const auto* shortcut = hovered_->GetComponent<runtime::KeyShortcut>();
  return shortcut ? QString::fromStdString(shortcut->Hint()) : QString();
}

const runtime::Node* StageItem::HintedNodeAt(QPointF pixel) const {
  if (!runtime_) return nullptr;
  // Climbs from the node hit, so a label lying on a button finds the button's shortcut. A disabled
  // shortcut is passed over and the climb goes on.
  for (const runtime::Node* node = runtime_->stage().HitTest(DesignPoint(pixel)); node; node = node->Parent()) {
    if (const auto* shortcut = node->GetComponent<runtime::KeyShortcut>(); shortcut && shortcut->IsEnabled()) {
      return node;
    }
  }
  return nullptr;
}

void StageItem::HoverAt(QPointF pixel) {
  const runtime::Node* under = HintedNodeAt(pixel);
  // The second test catches a new node at the address of a dead one: the pointers are equal, but
  // the token has to be renewed.
  if (under != hovered_ || (under && !hoveredAlive_.Alive())) {
    hovered_ = under;
    hoveredAlive_ = under ? under->Token() : runtime::LifetimeToken{};
    update();
  }
}

// The window sends only an enter for the move that brings the pointer onto the stage: it may already rest on a
// control.
void StageItem::hoverEnterEvent(QHoverEvent* event) {
  HoverAt(event->position());
  event->accept();
}

void StageItem::hoverMoveEvent(QHoverEvent* event) {
  HoverAt(event->position());
  event->accept();
}

void StageItem::hoverLeaveEvent(QHoverEvent* event) {
  // update() only schedules a frame, so paint runs after the fields below are cleared and the hint
  // is gone.
  if (hovered_) update();
  hovered_ = nullptr;
  hoveredAlive_ = {};
  event->accept();
}

void StageItem::ShowChanges() {
  if (!runtime_) return;
  const QRectF changed = damage_.Changed(runtime_->stage(), size());
  // Rounds outwards to whole pixels: 10.4 to 20.2 becomes 10 to 21, so no partly covered pixel is
  // missed. Changed has already taken this state as drawn, so an area not passed on here would
  // stay stale.
  if (!changed.isEmpty()) update(changed.toAlignedRect());
}

void StageItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  FitArtToWindow();
  damage_.Reset();
  update();
}

void StageItem::FitArtToWindow() {
  if (art_) art_->FitWindow(size().toSize());
}

runtime::Vec2 StageItem::DesignPoint(QPointF pixel) const { return DesignViewport(size()).ToDesign(pixel); }

void StageItem::mousePressEvent(QMouseEvent* event) {
  // Takes the keyboard focus, so that keys reach the stage after a click on it.
  forceActiveFocus(Qt::MouseFocusReason);
  pressed_ = true;
  dragging_ = false;
  pressPixel_ = event->position();
  pressPoint_ = DesignPoint(pressPixel_);
  event->accept();
}

void StageItem::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || !runtime_) return;
  runtime::Input& input = runtime_->input();
  const double moved = (event->position() - pressPixel_).manhattanLength();
  // Measured in the item's pixels and not design units: with a start distance of 10, a move of 6
  // across and 4 down is enough.
  if (!dragging_ && moved >= QGuiApplication::styleHints()->startDragDistance()) {
    // Starts from where the press was, so the drag takes hold of what was pressed and not what the
    // pointer has since reached. If refused, later moves try again and the release can still be a
    // tap.
    dragging_ = input.BeginDrag(pressPoint_);
  }
  if (dragging_) input.Drag(DesignPoint(event->position()));
  event->accept();
}

void StageItem::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || !runtime_) return;
  pressed_ = false;
  runtime::Input& input = runtime_->input();
  const runtime::Vec2 point = DesignPoint(event->position());
  if (dragging_) {
    // Compares nodes, not distance, so a small slip within one control still taps it.
    input.EndDrag(point);
  } else if (runtime_->stage().HitTest(point) == runtime_->stage().HitTest(pressPoint_)) {
    // A tap lands when the pointer comes up on what it went down on.
    input.Tap(point);
  }
  dragging_ = false;
  event->accept();
}

void StageItem::keyPressEvent(QKeyEvent* event) {
  if (!runtime_) return;
  runtime::Input& input = runtime_->input();
  const auto key = CoreKey(event->key());
  // While a text field has the focus, the keys that type are its text, not shortcuts.
  const bool typing = input.FocusedField() && IsTypedText(event->text());
  // With a field focused, a letter goes on as text, while Backspace, whose text is a control
  // character, still arrives as a key. A key that is neither is ignored, so Qt can offer it to the
  // parent item.
  if (key && !(typing && runtime::TypesCharacter(*key))) {
    input.KeyDown(*key);
  } else if (IsTypedText(event->text())) {
    runtime_->input().TextInput(event->text().toStdString());
  } else {
    event->ignore();
    return;
  }
  event->accept();
}

void StageItem::keyReleaseEvent(QKeyEvent* event) {
  const auto key = CoreKey(event->key());
  // A held key sends repeated releases, which must not lift it. A letter typed into a field never
  // went down as a key, so its release is left alone too.
  if (!runtime_ || !key || event->isAutoRepeat() || !runtime_->input().GetKey(*key)) {
    event->ignore();
    return;
  }
  runtime_->input().KeyUp(*key);
  event->accept();
}

void StageItem::inputMethodEvent(QInputMethodEvent* event) {
  // Passes on only committed text; a composition still in progress doesn't reach the runtime.
  if (runtime_ && IsTypedText(event->commitString())) runtime_->input().TextInput(event->commitString().toStdString());
  event->accept();
}

}  // namespace tarvolo::qt
