/*
 * Shrinks a label's font one pixel at a time until its measured words fit the box, and keeps the
 * answer under everything the measuring depends on.
 */
#include "client/app/renderer/TextFitter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace tarvolo::qt {

int TextFitter::PixelSize(const QFont& font, const QRectF& box, int flags, const QString& words) {
  const int own = font.pixelSize();
  if (box.isEmpty() || own <= 1) return own;
  // The box counts by size alone, to a tenth of a pixel, so a label that only moves reuses its
  // answer.
  const QString key = QStringLiteral("%1|%2|%3x%4|%5|")
                          .arg(font.family())
                          .arg(own)
                          .arg(box.width(), 0, 'f', 1)
                          .arg(box.height(), 0, 'f', 1)
                          .arg(flags) +
                      words;
  if (const auto kept = sizes_.constFind(key); kept != sizes_.constEnd()) return *kept;
  // Rounded up: an own size of 24 gives 14.4 and so a floor of 15, which the loop accepts without
  // measuring.
  const int smallest = std::max(1, static_cast<int>(std::ceil(own * kSmallestShare)));
  int size = own;
  QFont trial = font;
  while (size > smallest && !Fits(trial, box, flags, words)) {
    trial.setPixelSize(--size);
  }
  // A full store is emptied whole; labels still shown are simply measured again.
  if (sizes_.size() >= kKeptAnswers) sizes_.clear();
  sizes_.insert(key, size);
  return size;
}

bool TextFitter::Fits(const QFont& font, const QRectF& box, int flags, const QString& words) {
  // Half a pixel of slack, so that a label measured exactly at its box's size still counts as fitting.
  const QRectF needed = QFontMetricsF(font).boundingRect(box, flags, words);
  return needed.width() <= box.width() + 0.5 && needed.height() <= box.height() + 0.5;
}

}  // namespace tarvolo::qt
