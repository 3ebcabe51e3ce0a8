// Developer tool: lays every generated picture out on one contact sheet, to judge the art by eye.
// Usage: tarvolo_art_sheet <sheet.png>                    every picture on one sheet
//        tarvolo_art_sheet <out.png> <id> <width> <height>  one picture at that size
// Runs on Qt's offscreen platform when no display is set.

#include "client/app/art/ArtRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

using tarvolo::art::RenderArt;

// Places pictures from left to right and starts a new row when the next one would pass x 1900. Its
// painter stays open on the sheet for as long as the writer lives, so the sheet must outlive it
// and no other painter may be active on it meanwhile.
class SheetWriter {
 public:
  explicit SheetWriter(QImage& sheet) : painter_(&sheet) {}

  void Put(const QString& id, const QSize& size) {
    // Thirteen cards of width 125 fit in one row: the last starts at 10 + 12 * 135 = 1630 and ends
    // at 1755.
    if (x_ + size.width() > 1900) NewRow();
    painter_.drawImage(QPoint(x_, y_), RenderArt(id, size));
    x_ += size.width() + 10;
    // This counts the size asked for, not the size drawn, so a picture put with height 0 adds
    // nothing to the row's height.
    rowHeight_ = std::max(rowHeight_, size.height());
  }
  void NewRow() {
    x_ = 10;
    y_ += rowHeight_ + 12;
    rowHeight_ = 0;
  }

 private:
  QPainter painter_;
  int x_ = 10;
  int y_ = 10;
  int rowHeight_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 5) {
    std::fprintf(stderr, "usage: tarvolo_art_sheet <sheet.png> | <out.png> <id> <width> <height>\n");
    return 2;
  }
  // This must come before QGuiApplication, which chooses its platform as it is constructed. A
  // platform set by the user is left alone.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  if (argc == 5) {
    // Text that is no number becomes 0, which RenderArt takes as a side not given: "Cards/As 125
    // 0" comes out 125 by 175, and "0 0" gives the natural size.
    const QSize size(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt());
    return RenderArt(QString::fromLocal8Bit(argv[2]), size).save(out) ? 0 : 1;
  }
  QImage sheet(1920, 2200, QImage::Format_ARGB32_Premultiplied);
  {
    // A new QImage has undefined pixels, so the felt is drawn over the whole sheet first. The
    // inner scope ends this painter before the writer opens its own, as an image takes one painter
    // at a time.
    QPainter background(&sheet);
    background.drawImage(QPoint(0, 0), RenderArt(QStringLiteral("Felt/red"), sheet.size()));
  }
  SheetWriter writer(sheet);
  for (const char suit : {'s', 'h', 'c', 'd'}) {
    for (const char rank : {'A', 'K', 'Q', 'J', 'T', '9', '8', '7', '6', '5', '4', '3', '2'}) {
      writer.Put(QStringLiteral("Cards/") + QLatin1Char(rank) + QLatin1Char(suit), QSize(125, 175));
    }
    writer.NewRow();
  }
  for (const char* code : {"As", "Kh", "Qc", "Jd", "Ts", "7h", "2c"}) {
    // These ids use the back-slash, so the sheet shows both separators at work.
    writer.Put(QStringLiteral("Cards\\%1").arg(QLatin1String(code)), QSize(60, 84));
  }
  writer.Put(QStringLiteral("Cards/Xx"), QSize(125, 175));
  writer.Put(QStringLiteral("CardBack"), QSize(125, 175));
  writer.Put(QStringLiteral("CardBack/blue"), QSize(125, 175));
  writer.Put(QStringLiteral("Cards/Qh"), QSize(250, 350));
  writer.Put(QStringLiteral("Marks/highlightRing"), QSize(135, 185));
  writer.NewRow();
  for (int n = 0; n < 16; ++n) writer.Put(QStringLiteral("Avatars/%1").arg(n), QSize(104, 104));
  writer.NewRow();
  for (const char* mark : {"dealer", "crown", "joker", "invite", "sparkle", "musicOff", "winnerGlow", "pending", "verified",
                           "happyFace", "sadFace", "noNetwork", "spinner"}) {
    // With height 0 the marks keep their own shapes: the crown, 96 by 72 by nature, stays 72 high.
    // The timer rings that follow, at 96 by 96, give the row its height.
    writer.Put(QStringLiteral("Marks/%1").arg(QLatin1String(mark)), QSize(96, 0));
  }
  writer.Put(QStringLiteral("Marks/timerRing?fill=0.7"), QSize(96, 96));
  writer.Put(QStringLiteral("Marks/timerRing?fill=0.25&color=red"), QSize(96, 96));
  writer.Put(QStringLiteral("Marks/signal?bars=4"), QSize(64, 48));
  writer.Put(QStringLiteral("Marks/signal?bars=2"), QSize(64, 48));
  for (const char* sprite : {"Coin", "CoinGold", "rs"}) writer.Put(QLatin1String(sprite), QSize(64, 64));
  for (const int chips : {1, 3, 6, 12}) writer.Put(QStringLiteral("Chips/%1").arg(chips), QSize(96, 96));
  writer.NewRow();
  for (const char* banner : {"pack", "loser", "winner"}) {
    writer.Put(QStringLiteral("Marks/%1").arg(QLatin1String(banner)), QSize(180, 0));
  }
  // An id outside the catalogue, to show the placeholder. Its 64 pixels also set the row's height,
  // as the banners beside it pass 0 and come out at most 63 high.
  writer.Put(QStringLiteral("no/such/picture"), QSize(160, 64));
  for (const char* suit : {"s", "h", "c", "d"}) writer.Put(QStringLiteral("Suits/%1").arg(QLatin1String(suit)), QSize(40, 40));
  writer.NewRow();
  for (const char* button : {"green", "red", "blue", "gold", "grey"}) {
    writer.Put(QStringLiteral("Buttons/%1").arg(QLatin1String(button)), QSize(160, 56));
  }
  writer.Put(QStringLiteral("Panels/nameplate"), QSize(160, 48));
  writer.Put(QStringLiteral("Panels/toast"), QSize(220, 44));
  writer.NewRow();
  writer.Put(QStringLiteral("Logo"), QSize(384, 240));
  writer.Put(QStringLiteral("AppIcon"), QSize(240, 240));
  writer.Put(QStringLiteral("Panels/popup"), QSize(360, 240));
  writer.Put(QStringLiteral("Panels/plate"), QSize(360, 240));
  for (const char* mode : {"Tv3", "Tv4", "TvJ"}) writer.Put(QStringLiteral("Modes/%1").arg(QLatin1String(mode)), QSize(320, 240));
  writer.NewRow();
  for (const char* table : {"red", "blue", "redRealMoney", "blueRealMoney"}) {
    writer.Put(QStringLiteral("Table/%1").arg(QLatin1String(table)), QSize(450, 240));
  }
  writer.NewRow();
  // The format follows the file name's extension, so an unknown extension fails here like an
  // unwritable path, with exit code 1; wrong usage gives 2.
  if (!sheet.save(out)) {
    std::fprintf(stderr, "tarvolo_art_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
