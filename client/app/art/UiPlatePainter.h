#pragma once
// The plates the screens put under their own text: glossy buttons, popup panels, seat name plates, toasts
// and chat bubbles. They are painted at the exact size asked for, so they stretch without distorting their corners.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>

namespace tarvolo::art {

enum class ButtonColour { Green, Red, Blue, Gold, Grey };
// A popup has a title band across its top; a plate is the same panel without it, for a message and its button.
// A bubble points at its speaker from the lower left; the own bubble, on the other side, from the lower right.
enum class PanelKind { Popup, Plate, Nameplate, Toast, Bubble, BubbleRight };

std::optional<ButtonColour> ButtonColourNamed(const QString& name);
std::optional<PanelKind> PanelKindNamed(const QString& name);

void PaintButtonPlate(QPainter& painter, const QRectF& box, ButtonColour colour);
void PaintPanel(QPainter& painter, const QRectF& box, PanelKind kind);

}  // namespace tarvolo::art
