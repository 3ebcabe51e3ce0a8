#pragma once
// Generated player avatars: a head-and-shoulders character on a coloured backdrop, centred so a round
// mask shows the whole face.

#include "client/app/art/AvatarLook.h"

#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

void PaintAvatar(QPainter& painter, const QRectF& box, const AvatarLook& look);

}  // namespace tarvolo::art
