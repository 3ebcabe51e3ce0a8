#pragma once
// The words of a rich text label without its markup tags (<b>, <i>, <color=…>, <size=…>, <sup>, <sprite=…>), as
// the renderer draws it. A "<" that starts no such tag stays.

#include <QString>

namespace tarvolo::qt {

QString WithoutRichTextTags(const QString& text);

}  // namespace tarvolo::qt
