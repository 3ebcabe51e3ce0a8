/*
 * Maps a parsed id to a natural size and a paint function. FindArtPiece picks a builder by the
 * first path part and the depth of the path; the builder reads the second part and, for some
 * pictures, the options. The functions hold what they need by value, so a piece can outlive its
 * request. Painting happens later, when the caller runs the function on its own painter and box,
 * which need not have the natural size.
 */
#include "client/app/art/ArtCatalogue.h"

#include "client/app/art/AppIconPainter.h"
#include "client/app/art/AvatarLook.h"
#include "client/app/art/AvatarPainter.h"
#include "client/app/art/CardBackPainter.h"
#include "client/app/art/CardCode.h"
#include "client/app/art/CardFacePainter.h"
#include "client/app/art/ChipPainter.h"
#include "client/app/art/LogoPainter.h"
#include "client/app/art/ModeTilePainter.h"
#include "client/app/art/SeatMarkPainter.h"
#include "client/app/art/StatusIconPainter.h"
#include "client/app/art/SuitShapes.h"
#include "client/app/art/TableMarkPainter.h"
#include "client/app/art/TablePainter.h"
#include "client/app/art/UiPlatePainter.h"

#include <QHash>
#include <QRegularExpression>

namespace tarvolo::art {

namespace {

// The 5 to 7 shape of a card: a request for width 125 alone comes out 175 high.
const QSize kCardSize(250, 350);

using Paint = std::function<void(QPainter&, const QRectF&)>;

std::optional<ArtPiece> CardPiece(const ArtRequest& request) {
  const QString code = request.Part(1);
  if (auto face = ParseCardCode(code)) {
    // The option alone decides this: "Cards/Ad?deck=four" turns it on, and another value or no
    // option leaves it off.
    face->fourColour = request.options.value(QStringLiteral("deck")) == QLatin1String("four");
    // The card is copied into the function, because the optional it was parsed into ends with this
    // call.
    return ArtPiece{kCardSize, [face = *face](QPainter& p, const QRectF& r) { PaintCardFace(p, r, face); }};
  }
  return ArtPiece{kCardSize, [code](QPainter& p, const QRectF& r) { PaintUnknownCardFace(p, r, code); }};
}

std::optional<ArtPiece> CardBackPiece(const ArtRequest& request) {
  // Only a missing colour falls back to red; a name that TableColourNamed does not know gives no
  // piece.
  const auto colour = request.Part(1).isEmpty() ? TableColour::Red : TableColourNamed(request.Part(1));
  if (!colour) return std::nullopt;
  const QColor base = TableBaseColour(*colour);
  return ArtPiece{kCardSize, [base](QPainter& p, const QRectF& r) { PaintCardBack(p, r, base); }};
}

std::optional<ArtPiece> AvatarPiece(const ArtRequest& request) {
  bool ok = false;
  // The whole part must be a 64-bit number: "7" and "-7" pass, while "7a" and an empty part give
  // no piece.
  const qlonglong number = request.Part(1).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return ArtPiece{{256, 256}, [look = AvatarLookFor(number)](QPainter& p, const QRectF& r) { PaintAvatar(p, r, look); }};
}

std::optional<ArtPiece> FeltPiece(const ArtRequest& request) {
  const auto colour = TableColourNamed(request.Part(1));
  if (!colour) return std::nullopt;
  return ArtPiece{{1280, 720}, [colour = *colour](QPainter& p, const QRectF& r) { PaintFelt(p, r, colour); }};
}

std::optional<ArtPiece> TablePiece(const ArtRequest& request) {
  QString name = request.Part(1);
  // The suffix is cut off before the colour is looked up: "redRealMoney" becomes "red" with
  // realMoney set, and plain "red" keeps it false.
  const bool realMoney = name.endsWith(QLatin1String("RealMoney"));
  if (realMoney) name.chop(static_cast<qsizetype>(QLatin1String("RealMoney").size()));
  const auto colour = TableColourNamed(name);
  if (!colour) return std::nullopt;
  return ArtPiece{{1200, 640}, [colour = *colour, realMoney](QPainter& p, const QRectF& r) {
                    PaintTableTop(p, r, colour, realMoney);
                  }};
}

// The "color" option: a colour name, #rrggbb, or bare rrggbb / aarrggbb (a "#" starts a URL's fragment, so
// QML sources write the digits alone or "%23"); the fallback when it is missing or no colour.
QColor ColourOption(const ArtRequest& request, const QColor& fallback) {
  QString text = request.options.value(QStringLiteral("color"));
  static const QRegularExpression kBareHex(QStringLiteral("^([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
  // The two lengths are the only ones that gain a "#": "ff0000" becomes "#ff0000", while "red" is
  // looked up as a name. A missing option leaves the text empty, which is no valid colour, so the
  // fallback is used.
  if (kBareHex.match(text).hasMatch()) text.prepend(QLatin1Char('#'));
  const QColor colour = QColor::fromString(text);
  return colour.isValid() ? colour : fallback;
}

std::optional<ArtPiece> MarkPiece(const ArtRequest& request) {
  // Built at the first request for a mark and only read afterwards. The entries are plain paint
  // functions that see no options, so a mark that depends on the request needs a branch of its own
  // below.
  static const QHash<QString, ArtPiece> kFixedMarks = {
      {QStringLiteral("dealer"), {{64, 64}, PaintDealerMark}},
      {QStringLiteral("pack"), {{200, 64}, PaintPackMark}},
      {QStringLiteral("winner"), {{240, 84}, PaintWinnerMark}},
      {QStringLiteral("winnerGlow"), {{256, 256}, PaintWinnerGlow}},
      {QStringLiteral("loser"), {{200, 64}, PaintLoserMark}},
      {QStringLiteral("crown"), {{96, 72}, PaintCrown}},
      {QStringLiteral("invite"), {{128, 128}, PaintInviteMark}},
      {QStringLiteral("joker"), {{64, 64}, PaintJokerMark}},
      {QStringLiteral("sparkle"), {{64, 64}, PaintSparkle}},
      {QStringLiteral("musicOff"), {{64, 64}, PaintMusicOff}},
      {QStringLiteral("newMessage"), {{32, 32}, PaintNewMessageDot}},
      {QStringLiteral("pending"), {{64, 64}, PaintPendingBadge}},
      {QStringLiteral("verified"), {{64, 64}, PaintVerifiedBadge}},
      {QStringLiteral("noNetwork"), {{96, 96}, PaintNoNetwork}},
      {QStringLiteral("spinner"), {{96, 96}, PaintSpinner}},
      {QStringLiteral("happyFace"), {{128, 128}, PaintHappyFace}},
      {QStringLiteral("sadFace"), {{128, 128}, PaintSadFace}},
  };
  const QString name = request.Part(1);
  if (const auto fixed = kFixedMarks.constFind(name); fixed != kFixedMarks.constEnd()) return *fixed;
  if (name == QLatin1String("highlightRing")) {
    const QColor colour = ColourOption(request, QColor(255, 214, 64));
    return ArtPiece{{270, 370}, [colour](QPainter& p, const QRectF& r) { PaintHighlightRing(p, r, colour); }};
  }
  if (name == QLatin1String("timerRing")) {
    // A fill beyond the range is clamped, so 1.4 draws a full ring, as does a missing or
    // unreadable one.
    const double fill = request.Number(QStringLiteral("fill"), 1.0, 0.0, 1.0);
    const QColor colour = ColourOption(request, Qt::green);
    return ArtPiece{{160, 160}, [fill, colour](QPainter& p, const QRectF& r) { PaintTimerRing(p, r, fill, colour); }};
  }
  if (name == QLatin1String("signal")) {
    // The value is clamped first and then loses its fraction in the cast: "bars=2.9" gives 2,
    // "bars=-1" gives 0, and no option gives kSignalBars.
    const int bars = static_cast<int>(request.Number(QStringLiteral("bars"), kSignalBars, 0, kSignalBars));
    return ArtPiece{{64, 48}, [bars](QPainter& p, const QRectF& r) { PaintSignal(p, r, bars); }};
  }
  return std::nullopt;
}

std::optional<ArtPiece> ChipsPiece(const ArtRequest& request) {
  int count = 3;
  if (!request.Part(1).isEmpty()) {
    bool ok = false;
    count = request.Part(1).toInt(&ok);
    // A count is refused rather than clamped: "Chips" means 3, but "Chips/0", "Chips/x" or a count
    // above kMaxChipsInStack gives no piece.
    if (!ok || count < 1 || count > kMaxChipsInStack) return std::nullopt;
  }
  return ArtPiece{{128, 128}, [count](QPainter& p, const QRectF& r) { PaintChipStack(p, r, count); }};
}

std::optional<ArtPiece> SuitPiece(const ArtRequest& request) {
  const QString name = request.Part(1);
  // The length test is needed besides contains, which looks for substrings and would accept "sc"
  // or an empty name. It also guarantees that name[0] exists.
  if (name.size() != 1 || !QStringLiteral("schd").contains(name)) return std::nullopt;
  const char suit = name[0].toLatin1();
  return ArtPiece{{64, 64}, [suit](QPainter& p, const QRectF& r) {
                    // The path is filled directly, so smooth edges must be asked for here; the
                    // hint stays set on the caller's painter.
                    p.setRenderHint(QPainter::Antialiasing);
                    p.fillPath(SuitPath(suit, r), SuitColor(suit));
                  }};
}

std::optional<ArtPiece> ButtonPiece(const ArtRequest& request) {
  const auto colour = ButtonColourNamed(request.Part(1));
  if (!colour) return std::nullopt;
  return ArtPiece{{240, 80}, [colour = *colour](QPainter& p, const QRectF& r) { PaintButtonPlate(p, r, colour); }};
}

std::optional<ArtPiece> PanelPiece(const ArtRequest& request) {
  const auto kind = PanelKindNamed(request.Part(1));
  if (!kind) return std::nullopt;
  // The chain ends in a catch-all: a kind added to PanelKind without a branch here gets the 480 by
  // 64 strip. The natural size matters when a request leaves out one or both sides.
  const QSize natural = *kind == PanelKind::Popup || *kind == PanelKind::Plate ? QSize(640, 420)
                        : *kind == PanelKind::Nameplate ? QSize(200, 60)
                        : *kind == PanelKind::Bubble || *kind == PanelKind::BubbleRight ? QSize(320, 110)
                                                        : QSize(480, 64);
  return ArtPiece{natural, [kind = *kind](QPainter& p, const QRectF& r) { PaintPanel(p, r, kind); }};
}

std::optional<ArtPiece> ModePiece(const ArtRequest& request) {
  const auto mode = ModeTileNamed(request.Part(1));
  if (!mode) return std::nullopt;
  return ArtPiece{{320, 240}, [mode = *mode](QPainter& p, const QRectF& r) { PaintModeTile(p, r, mode); }};
}

}  // namespace

std::optional<ArtPiece> FindArtPiece(const ArtRequest& request) {
  const QString root = request.Part(0);
  // The depth counts the root, so "Cards/As" has depth 2. Roots tested with "<= 2" may stand alone
  // and their builders handle an empty second part; those with "== 2" need it. A longer path such
  // as "Cards/As/x" matches nothing, nor does an empty one. Names are compared with their case, so
  // "cards/As" fails too.
  const qsizetype depth = request.path.size();
  if (root == QLatin1String("Cards") && depth <= 2) return CardPiece(request);
  if (root == QLatin1String("CardBack") && depth <= 2) return CardBackPiece(request);
  if (root == QLatin1String("Avatars") && depth == 2) return AvatarPiece(request);
  if (root == QLatin1String("Felt") && depth == 2) return FeltPiece(request);
  if (root == QLatin1String("Table") && depth == 2) return TablePiece(request);
  if (root == QLatin1String("Marks") && depth == 2) return MarkPiece(request);
  if (root == QLatin1String("Chips") && depth <= 2) return ChipsPiece(request);
  if (root == QLatin1String("Suits") && depth == 2) return SuitPiece(request);
  if (root == QLatin1String("Buttons") && depth == 2) return ButtonPiece(request);
  if (root == QLatin1String("Panels") && depth == 2) return PanelPiece(request);
  if (root == QLatin1String("Modes") && depth == 2) return ModePiece(request);
  // From here on the pictures have no variants: a second part, as in "Logo/x", makes the id
  // unknown, while options are ignored.
  if (depth == 1 && root == QLatin1String("Logo")) return ArtPiece{{512, 320}, PaintLogo};
  if (depth == 1 && root == QLatin1String("AppIcon")) return ArtPiece{{256, 256}, PaintAppIcon};
  if (depth == 1 && root == QLatin1String("Coin")) return ArtPiece{{64, 64}, PaintCoin};
  if (depth == 1 && root == QLatin1String("CoinGold")) return ArtPiece{{64, 64}, PaintGoldCoin};
  if (depth == 1 && root == QLatin1String("rs")) return ArtPiece{{64, 64}, PaintRupeeCoin};
  return std::nullopt;
}

}  // namespace tarvolo::art
