/*
 * Splits an image id into path parts and options, reads options as bounded numbers and settles the
 * size to paint.
 */
#include "client/app/art/ArtRequest.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace tarvolo::art {

double ArtRequest::Number(const QString& key, double fallback, double low, double high) const {
  bool ok = false;
  const double value = options.value(key).toDouble(&ok);
  return ok && std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

ArtRequest ParseArtId(const QString& id) {
  ArtRequest request;
  const qsizetype query = id.indexOf(QLatin1Char('?'));
  if (query >= 0) {
    for (const QString& pair : id.mid(query + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
      const qsizetype equals = pair.indexOf(QLatin1Char('='));
      const QString key = equals < 0 ? pair : pair.left(equals);
      const QString value = equals < 0 ? QString() : pair.mid(equals + 1);
      // Decoding after the split keeps an encoded "%26" or "%3D" inside its value. A repeated key
      // keeps its last value.
      request.options.insert(QUrl::fromPercentEncoding(key.toUtf8()), QUrl::fromPercentEncoding(value.toUtf8()));
    }
  }
  // QML hands the path over percent-encoded ("Cards%5CAs" for "Cards\As"), so decode before splitting.
  QString path = QUrl::fromPercentEncoding(id.left(query < 0 ? id.size() : query).toUtf8());
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Empty parts are dropped, so "/Cards//As" equals "Cards/As".
  request.path = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  return request;
}

QSize ResolveArtSize(const QSize& requested, const QSize& natural) {
  // A negative side, as in a default QSize, counts as not given.
  int width = requested.width() > 0 ? requested.width() : 0;
  int height = requested.height() > 0 ? requested.height() : 0;
  if (width == 0 && height == 0) {
    width = natural.width();
    height = natural.height();
  } else if (width == 0) {
    // For a 250 by 350 card, height 175 gives width 125.
    width = static_cast<int>(std::lround(static_cast<double>(height) * natural.width() / natural.height()));
  } else if (height == 0) {
    height = static_cast<int>(std::lround(static_cast<double>(width) * natural.height() / natural.width()));
  }
  // The sides are clamped separately, after the aspect is applied: a card asked for at width 4096
  // works out 5734 high and is held to 4096.
  return {std::clamp(width, 1, kMaxArtSide), std::clamp(height, 1, kMaxArtSide)};
}

}  // namespace tarvolo::art
