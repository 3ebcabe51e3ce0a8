// The application run on automation scripts, as a person testing a build would: on the offscreen platform, with
// its embedded server and a fresh data folder, answering on standard output and exiting with the script's status.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string_view>

#include "common/wire/EnumNames.h"

namespace {

using tarvolo::EnumName;
using tarvolo::Scene;

// "wait-scene SplashScene", the first scene the application shows.
QString WaitForTheSplash() {
  // Built from the enum's own name, so the script follows if the scene is renamed.
  const std::string_view scene = EnumName(Scene::SplashScene);
  // A string_view need not end in a zero byte, so the length is passed along with the pointer.
  return QStringLiteral("wait-scene ") + QString::fromUtf8(scene.data(), static_cast<qsizetype>(scene.size()));
}

struct AppRun {
  // Stays -1 when there is no exit code to report: the application did not start, ran out of time
  // or crashed. The tests expect 0 or 1, so such a run fails them.
  int status = -1;
  QStringList answers;
};

// Runs the application on `script` ("-": `input` on standard input) in `folder`, with any further options.
AppRun RunApp(const QTemporaryDir& folder, const QString& script, const QByteArray& input = {},
              const QStringList& moreArguments = {}) {
  QProcess app;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  app.setProcessEnvironment(environment);
  // Relative paths in a script, such as shots/splash.png, then land in the test's temporary
  // folder.
  app.setWorkingDirectory(folder.path());
  // Error output goes straight to the test's own, so the answers read below hold standard output
  // alone.
  app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  app.start(QStringLiteral(TARVOLO_APP),
            QStringList{QStringLiteral("--data"), folder.filePath(QStringLiteral("data")),
                        QStringLiteral("--automation"), script} +
                moreArguments);
  if (!app.waitForStarted(10000)) return {};
  app.write(input);
  // Marks the end of the input once everything is written. Without it, an application reading its
  // script from standard input would keep waiting for more.
  app.closeWriteChannel();
  if (!app.waitForFinished(120000)) {
    // A run that hangs is killed after two minutes and then waited for, so that the process has
    // ended before its QProcess object is destroyed.
    app.kill();
    app.waitForFinished();
    return {};
  }
  AppRun run;
  // After a crash the exit code means nothing, so only a normal exit passes it on.
  run.status = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
  // Dropping empty parts removes the piece after the final line break, so the last answer is a
  // real line.
  run.answers = QString::fromUtf8(app.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return run;
}

// The file is closed when the function returns, so its content is complete before the application
// opens it.
QString Written(const QTemporaryDir& folder, const char* name, const QByteArray& script) {
  const QString path = folder.filePath(QLatin1String(name));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(script);
  return path;
}

bool IsPicture(const QString& path) {
  // A file that is missing or cannot be decoded gives a null image. Reading the pixels also works
  // for the screenshot without an ending, where the name says nothing about the format.
  const QImage picture(path);
  return !picture.isNull() && picture.width() > 100 && picture.height() > 100;
}

TEST(AutomationSmokeTest, ASplashScriptPassesWithADumpAndAScreenshot) {
  QTemporaryDir folder;
  const QString script = Written(folder, "splash.txt",
                                 (WaitForTheSplash() +
                                  "\n"
                                  "wait-text Tarvolo 20\n"
                                  "dump\n"
                                  "screenshot shots/splash.png\n"
                                  "screenshot shots/splash-without-an-ending\n"
                                  "expect-text Tarvolo\n")
                                     .toUtf8());
  const AppRun run = RunApp(folder, script);
  EXPECT_EQ(run.status, 0) << run.answers.join('\n').toStdString();
  // Guards first() and last() below, which need a non-empty list. The number is only a lower
  // bound, as the dump adds lines of its own.
  ASSERT_GE(run.answers.size(), 5);
  EXPECT_EQ(run.answers.first(), QStringLiteral("ok ") + WaitForTheSplash());
  EXPECT_TRUE(run.answers.contains(QStringLiteral("ok dump")));
  EXPECT_FALSE(run.answers.filter(QRegularExpression(QStringLiteral("^Splash/Title text \"Tarvolo\" "))).isEmpty())
      << run.answers.join('\n').toStdString();
  EXPECT_EQ(run.answers.last(), "ok expect-text Tarvolo");
  EXPECT_TRUE(IsPicture(folder.filePath(QStringLiteral("shots/splash.png"))));
  EXPECT_TRUE(IsPicture(folder.filePath(QStringLiteral("shots/splash-without-an-ending"))));
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("automation-failure.png"))));
}

TEST(AutomationSmokeTest, AFailingTapFromStandardInputEndsTheRunWithItsFrame) {
  QTemporaryDir folder;
  const AppRun run = RunApp(folder, QStringLiteral("-"), (WaitForTheSplash() + "\ntap Nope\ndump\n").toUtf8());
  EXPECT_EQ(run.status, 1);
  // The exact list shows that the script stops at the failed tap: the dump after it leaves no
  // answer.
  EXPECT_EQ(run.answers, (QStringList{QStringLiteral("ok ") + WaitForTheSplash(),
                                      QStringLiteral("fail tap Nope: no node \"Nope\" on the stage")}));
  EXPECT_TRUE(IsPicture(folder.filePath(QStringLiteral("automation-failure.png"))));
}

TEST(AutomationSmokeTest, AnApplicationThatQuitsFirstFailsTheCommandUnderWay) {
  QTemporaryDir folder;
  const QString script = Written(folder, "long.txt", "wait-text Never 60\n");
  // The application quits after half a second, long before the wait of 60 seconds could run out by
  // itself.
  const AppRun run = RunApp(folder, script, {}, {QStringLiteral("--quit-after"), QStringLiteral("0.5")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.answers,
            QStringList{QStringLiteral("fail wait-text Never 60: the application quit before the script ended")});
  EXPECT_TRUE(IsPicture(folder.filePath(QStringLiteral("automation-failure.png"))));
}

TEST(AutomationSmokeTest, AServerEntryNobodyAnswersAtEndsInAMessageAndARetryNotAWaitForEver) {
  QTemporaryDir folder;
  // The no-internet toast is brief, the notice stays: wait for the toast first, whichever shows first.
  const QByteArray script = "wait-text Internet Connection 30\n"
                            "wait-text ^Unable to check your location 30\n"
                            "tap-text ^Retry$\n"
                            "wait-text ^Unable to check your location 30\n";
  // Nothing is expected to listen on this loopback port, so connecting fails without any outside
  // network.
  const AppRun run = RunApp(folder, QStringLiteral("-"), script,
                            {QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:1")});
  EXPECT_EQ(run.status, 0) << run.answers.join(QLatin1Char('\n')).toStdString();
  // One answer for each of the four commands, so the second notice after the retry was reached as
  // well.
  EXPECT_EQ(run.answers.size(), 4);
}

TEST(AutomationSmokeTest, AMissingScriptIsRefusedAtOnce) {
  QTemporaryDir folder;
  const AppRun run = RunApp(folder, folder.filePath(QStringLiteral("missing.txt")));
  // The status tells a refused script from a run that never started, which would give -1 with the
  // same empty answers.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.answers.isEmpty());
}

}  // namespace
