#pragma once
// Paints any picture of the catalogue into a new image of the size the front-end asks for.

#include <QImage>
#include <QSize>
#include <QString>

namespace tarvolo::art {

// Never a null image: an id the catalogue does not know gives a grey placeholder naming it, with a warning
// in the log, so a wrong picture name shows on screen instead of a hole. See ArtCatalogue.h for the ids.
QImage RenderArt(const QString& id, const QSize& requested = {});

// Whether the catalogue names `id`; an unknown card code counts as known (it has its neutral face).
bool IsKnownArt(const QString& id);

}  // namespace tarvolo::art
