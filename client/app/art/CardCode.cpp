/*
 * Validates two-character card codes and derives the pip count and printed rank from them.
 */
#include "client/app/art/CardCode.h"

namespace tarvolo::art {

namespace {

constexpr char kRanks[] = "AKQJT98765432";
constexpr char kSuits[] = "schd";

}  // namespace

int CardFace::PipCount() const {
  switch (rank) {
    case 'A': return 1;
    case 'T': return 10;
    case 'K':
    case 'Q':
    case 'J': return 0;
    // Relies on a rank from '2' to '9', as ParseCardCode ensures: '7' - '0' is 7.
    default: return rank - '0';
  }
}

QString CardFace::RankLabel() const { return rank == 'T' ? QStringLiteral("10") : QString(QLatin1Char(rank)); }

std::optional<CardFace> ParseCardCode(const QString& code) {
  // Both characters must be ASCII before narrowing to char, and "10" fails later because '1' is no
  // rank.
  if (code.size() != 2 || code[0].unicode() > 0x7F || code[1].unicode() > 0x7F) return std::nullopt;
  const char rank = code[0].toLatin1();
  const char suit = code[1].toLatin1();
  if (QByteArray(kRanks).indexOf(rank) < 0 || QByteArray(kSuits).indexOf(suit) < 0) return std::nullopt;
  return CardFace{rank, suit};
}

}  // namespace tarvolo::art
