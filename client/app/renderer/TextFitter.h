#pragma once
// The pixel size a plain label is drawn at: its own, or, when its words wrapped at that size do not fit its box
// (a long player name in a seat's name plate), the largest smaller size down to a floor at which they do, so a
// label never spills over what lies next to it. Answers are kept, since the same labels are drawn every frame.

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>

namespace tarvolo::qt {

class TextFitter {
 public:
  // The smallest share of its own size a label shrinks to; at that size it is drawn even when it still spills.
  static constexpr double kSmallestShare = 0.6;

  // `font` carries the label's own pixel size; `flags` are those it is drawn with (alignment, word wrap).
  int PixelSize(const QFont& font, const QRectF& box, int flags, const QString& words);

 private:
  static bool Fits(const QFont& font, const QRectF& box, int flags, const QString& words);

  static constexpr qsizetype kKeptAnswers = 1024;
  QHash<QString, int> sizes_;
};

}  // namespace tarvolo::qt
