#pragma once
// An image id as the front-end asks for it: "Cards\As", "Avatars/7", "Marks/timerRing?fill=0.4&color=red".
// Back-slashes (the resource names' separator) and slashes both split the path; a query adds options.

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tarvolo::art {

struct ArtRequest {
  QStringList path;                 // e.g. {"Cards", "As"}
  QHash<QString, QString> options;  // e.g. {"fill": "0.4"}

  QString Part(qsizetype index) const { return index < path.size() ? path[index] : QString(); }
  double Number(const QString& key, double fallback, double low, double high) const;
};

ArtRequest ParseArtId(const QString& id);

// The size to paint: the requested size; when only one side is given, the other follows the natural aspect;
// when none is, the natural size. Each side is kept within 1..kMaxArtSide pixels.
inline constexpr int kMaxArtSide = 4096;
QSize ResolveArtSize(const QSize& requested, const QSize& natural);

}  // namespace tarvolo::art
