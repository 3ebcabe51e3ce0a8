// A new installation signs up with a mobile number, typing the code the embedded server sent to it (its outbox
// file in the data folder stands in for the SMS gateway), and lands home. Every screen is saved in the run's
// output folder.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include "tests/client/app/smoke/AppDriver.h"
#include "tests/client/app/smoke/SmokeRun.h"

namespace tarvolo::smoke {
namespace {

const QString kNumber = QStringLiteral("9876543210");

// The last code sent by SMS to a number ending with `number` ("<time> sms <address> <code>" lines), waiting for
// it at most `seconds`; empty when none came.
QString SentCode(const QString& outbox, const QString& number, double seconds) {
  const QDeadlineTimer deadline(static_cast<qint64>(seconds * 1000.0));
  do {
    QFile file(outbox);
    QString code;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
      for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() == 4 && fields[1] == "sms" && fields[2].endsWith(number)) code = fields[3];
      }
    }
    if (!code.isEmpty()) return code;
    QThread::msleep(100);
  } while (!deadline.hasExpired());
  return {};
}

TEST(MobileSignUpSmokeTest, ANewPlayerSignsUpWithTheCodeSentToTheirNumber) {
  const SmokeRun run(QStringLiteral("mobile-sign-up"));
  AppDriver app(run.Data(), run.Output());
  ASSERT_TRUE(app.Started());

  const QString outbox = run.Data() + QStringLiteral("/server/code-outbox.txt");
  QString code;
  const Answer signedUp = app.RunScript(SmokeRun::Script("mobile-sign-up.txt"), [&](const QString& line) {
    if (!line.contains(QLatin1String("{code}"))) return line;
    code = SentCode(outbox, kNumber, 15.0);
    return QString(line).replace(QLatin1String("{code}"), code.isEmpty() ? QStringLiteral("none") : code);
  });
  EXPECT_FALSE(code.isEmpty()) << "no code in " << outbox.toStdString();
  ASSERT_TRUE(signedUp.ok) << signedUp.line.toStdString();
  EXPECT_EQ(app.Finish(), 0);
}

}  // namespace
}  // namespace tarvolo::smoke
