/*
 * Turns a label's tags into HTML and escapes the text between them. ToRichTextHtml walks the
 * matches of TagPattern, asks TagHtml for the HTML of each and passes the text since the last
 * accepted tag through Escaped. An empty answer from TagHtml means the tag is refused and stays in
 * that text. TagHtml also adds the sprite names to the result as it meets them.
 */
#include "client/app/renderer/RichTextHtml.h"

#include <QRegularExpression>
#include <cmath>

namespace tarvolo::qt {

namespace {

// The groups are the closing slash, the tag's name, the value after "=" and the value of a name
// attribute. A tag size=24 fills the second and third, sprite name="Coin" the second and fourth.
const QRegularExpression& TagPattern() {
  static const QRegularExpression kTag(
      QStringLiteral(R"re(<(/?)([a-zA-Z]+)(?:\s*=\s*"?([^<>"]*)"?|\s+name\s*=\s*"?([^<>"]*)"?)?\s*>)re"));
  return kTag;
}

// A colour as CSS takes it: a plain name, or #rrggbb (an alpha pair is dropped), else nothing.
QString CssColour(const QString& value) {
  static const QRegularExpression kName(QStringLiteral("^[a-zA-Z]+$"));
  static const QRegularExpression kHex(QStringLiteral("^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?$"));
  if (kName.match(value).hasMatch()) return value.toLower();
  if (const auto hex = kHex.match(value); hex.hasMatch()) return QLatin1Char('#') + hex.captured(1);
  return {};
}

// Escapes before it replaces newlines; the other way round the br tags would be escaped too.
QString Escaped(QStringView text) {
  return text.toString().toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br/>"));
}

// The HTML of one tag, or nothing when it is not one the labels use.
QString TagHtml(bool closing, const QString& name, const QString& value, const QString& spriteName, double scale,
                int spritePixels, QStringList& sprites) {
  const QString tag = name.toLower();
  static const QStringList kPlain = {"b", "i", "u", "s", "sup", "sub"};
  if (kPlain.contains(tag) && value.isEmpty()) return QStringLiteral("<%1%2>").arg(closing ? "/" : "", tag);
  if (tag == QLatin1String("color")) {
    if (closing) return QStringLiteral("</span>");
    const QString colour = CssColour(value);
    return colour.isEmpty() ? QString() : QStringLiteral("<span style=\"color:%1\">").arg(colour);
  }
  if (tag == QLatin1String("size")) {
    if (closing) return QStringLiteral("</span>");
    bool ok = false;
    const double size = value.toDouble(&ok);
    if (!ok || size <= 0) return {};
    // Size 24 at scale 1.5 gives 36px; a size that rounds to 0 is held at 1px.
    return QStringLiteral("<span style=\"font-size:%1px\">").arg(std::max(1L, std::lround(size * scale)));
  }
  if (tag == QLatin1String("sprite") && !closing && !spriteName.isEmpty()) {
    sprites.append(spriteName);
    return QStringLiteral("<img src=\"art:%1\" height=\"%2\"/>").arg(spriteName.toHtmlEscaped()).arg(spritePixels);
  }
  return {};
}

}  // namespace

bool HasRichTextMarkup(const QString& text) { return TagPattern().match(text).hasMatch(); }

RichTextHtml ToRichTextHtml(const QString& text, double scale, int spritePixels) {
  RichTextHtml result;
  qsizetype at = 0;
  for (auto tags = TagPattern().globalMatch(text); tags.hasNext();) {
    const QRegularExpressionMatch tag = tags.next();
    const QString html = TagHtml(!tag.captured(1).isEmpty(), tag.captured(2), tag.captured(3), tag.captured(4), scale,
                                 spritePixels, result.sprites);
    if (html.isEmpty()) continue;  // not markup: stays as text
    // The run also holds the tags refused since the last accepted one, because "at" moves only
    // past accepted tags.
    result.html += Escaped(QStringView(text).mid(at, tag.capturedStart() - at));
    result.html += html;
    at = tag.capturedEnd();
  }
  result.html += Escaped(QStringView(text).mid(at));
  return result;
}

}  // namespace tarvolo::qt
