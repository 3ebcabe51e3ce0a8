/*
 * Strips the tags named in one case-insensitive pattern from a label, and keeps tags of other
 * names as text.
 */
#include "client/app/renderer/RichTextPlain.h"

#include <QRegularExpression>

namespace tarvolo::qt {

QString WithoutRichTextTags(const QString& text) {
  static const QRegularExpression kTag(
      QStringLiteral(R"(</?(?:b|i|u|s|sup|sub|color|size|sprite|material|quad)(?:=[^<>]*)?(?:\s[^<>]*)?>)"),
      QRegularExpression::CaseInsensitiveOption);
  QString plain = text;
  plain.remove(kTag);
  return plain;
}

}  // namespace tarvolo::qt
