#pragma once
// Rich text labels as the Qt text engine draws them: <b>, <i>, <u>, <s>, <sup>, <sub>, <color=name|#rrggbb[aa]>,
// <size=N> (design units) and inline pictures <sprite name="Coin"> become HTML; everything else is text, escaped,
// so a "<" that starts none of these tags shows as it stands.

#include <QString>
#include <QStringList>

namespace tarvolo::qt {

struct RichTextHtml {
  QString html;
  // The picture names of the inline sprites, in the order they appear; each is an <img src="art:<name>">.
  QStringList sprites;
};

// `scale` turns design units of <size=N> into pixels; `spritePixels` is the inline pictures' height.
RichTextHtml ToRichTextHtml(const QString& text, double scale, int spritePixels);

// Whether the text holds any markup at all (plain text takes the faster path).
bool HasRichTextMarkup(const QString& text);

}  // namespace tarvolo::qt
