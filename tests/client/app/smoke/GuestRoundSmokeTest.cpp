// A new installation, driven through the whole path a first-time player takes: in as a guest, home, a free Tv3
// table with six seats and its cards dealt, a round played from its action buttons (the table shown in windows of
// other sizes at the first turn), a chat line, and out through the menu back home. Every screen is saved in the run's output folder.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QSize>
#include <algorithm>
#include <functional>

#include "tests/client/app/smoke/AppDriver.h"
#include "tests/client/app/smoke/SmokeRun.h"

namespace tarvolo::smoke {
namespace {

const QString kMyCards = QStringLiteral("myPlayer/targetMyCardPlaceGo/CardsGo/Card");
const QString kChaal = QStringLiteral("footerPlayerActionPopup/actionBtnChal");
const QString kPack = QStringLiteral("footerPlayerActionPopup/actionBtnPack");

bool Interactable(const std::vector<DumpedNode>& nodes, const QString& path) {
  const DumpedNode* node = Find(nodes, path);
  return node && node->interactable;
}

// Whether the picture holds more than a blank window or bars: the stage's middle has colours of its own.
bool ShowsMoreThanBars(const QImage& picture) {
  if (picture.isNull()) return false;
  QSet<QRgb> colours;
  for (int x = picture.width() / 4; x < picture.width() * 3 / 4; x += std::max(1, picture.width() / 64)) {
    colours.insert(picture.pixel(x, picture.height() / 2));
  }
  return colours.size() > 4;
}

bool MyCardsAreDealt(const std::vector<DumpedNode>& nodes) {
  for (int card = 1; card <= 3; ++card) {
    if (!Find(nodes, kMyCards + QString::number(card))) return false;
  }
  return true;
}

// Plays the round from the action buttons as the turns come: a chaal at the first turn (after `atFirstTurn`,
// which gives its failing answer, if any), a pack at the next, turning down any side show asked for; done once the
// player is packed or the round is over. The failing answer, if any.
QString PlayTheRound(AppDriver& app, double seconds, const std::function<QString()>& atFirstTurn) {
  const QDeadlineTimer deadline(static_cast<qint64>(seconds * 1000.0));
  int turns = 0;
  while (!deadline.hasExpired()) {
    const std::vector<DumpedNode> nodes = app.Dump();
    QString tap;
    if (Interactable(nodes, QStringLiteral("sideShowRequestPanel/RejectBtn"))) {
      tap = QStringLiteral("RejectBtn");
    } else if (Interactable(nodes, kChaal)) {
      if (turns == 0) {
        if (const QString failed = atFirstTurn(); !failed.isEmpty()) return failed;
      }
      tap = turns == 0 ? kChaal : kPack;
      ++turns;
    } else if (turns > 0 && (Find(nodes, QStringLiteral("myPlayer/packPlayerGo")) || !MyCardsAreDealt(nodes))) {
      const Answer shot = app.Send(QStringLiteral("screenshot table-round-played.png"));
      return shot.ok ? QString() : shot.line;
    }
    const Answer answer = app.Send(tap.isEmpty() ? QStringLiteral("sleep 0.25") : QStringLiteral("tap ") + tap);
    if (!answer.ok) return answer.line;
  }
  return QStringLiteral("the round was not played within %1 s (%2 turns)").arg(seconds).arg(turns);
}

TEST(GuestRoundSmokeTest, AGuestSitsAtATv3TablePlaysARoundChatsAndLeavesForHome) {
  const SmokeRun run(QStringLiteral("guest-round"));
  AppDriver app(run.Data(), run.Output(), {QStringLiteral("--bots-after"), QStringLiteral("1")});
  ASSERT_TRUE(app.Started());

  const Answer reached = app.RunScript(SmokeRun::Script("guest-to-table.txt"));
  ASSERT_TRUE(reached.ok) << reached.line.toStdString();

  std::vector<DumpedNode> table;
  ASSERT_TRUE(WaitForScreen(
      app, [&](const std::vector<DumpedNode>& nodes) { return (table = nodes, MyCardsAreDealt(nodes)); }, 20.0))
      << "no cards dealt to the player";
  for (const char* seat : {"Opponent1", "Opponent2", "Opponent3", "Opponent4", "Opponent5"}) {
    EXPECT_TRUE(Find(table, QStringLiteral("opponentsPlayerList/") + QLatin1String(seat))) << seat;
  }
  EXPECT_TRUE(Find(table, QStringLiteral("myPlayer")));
  ASSERT_TRUE(app.Send(QStringLiteral("screenshot table-dealt.png")).ok);

  // The player's turn, which nothing ends or covers for its 30 s: the chaal button's hint, then the table in
  // windows of other sizes.
  const auto atFirstTurn = [&app] {
    for (const QString& command : {QStringLiteral("screenshot table-my-turn.png"), QStringLiteral("hover ") + kChaal,
                                   QStringLiteral("screenshot table-chaal-hint.png")}) {
      if (const Answer answer = app.Send(command); !answer.ok) return answer.line;
    }
    const Answer resized = app.RunScript(SmokeRun::Script("table-window-sizes.txt"));
    return resized.ok ? QString() : resized.line;
  };
  const QString played = PlayTheRound(app, 40.0, atFirstTurn);
  ASSERT_TRUE(played.isEmpty()) << played.toStdString();
  for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160), QSize(2560, 1080), QSize(1000, 1000),
                           QSize(200, 120)}) {
    const QString name = QStringLiteral("table-%1x%2.png").arg(size.width()).arg(size.height());
    const QImage shot(QDir(run.Output()).filePath(name));
    EXPECT_EQ(shot.size(), size) << name.toStdString();
    EXPECT_TRUE(ShowsMoreThanBars(shot)) << name.toStdString();
  }

  const Answer left = app.RunScript(SmokeRun::Script("chat-and-leave.txt"));
  ASSERT_TRUE(left.ok) << left.line.toStdString();
  EXPECT_EQ(app.Finish(), 0);
}

}  // namespace
}  // namespace tarvolo::smoke
