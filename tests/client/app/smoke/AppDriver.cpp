/*
 * Runs the application as a child process and talks to it in lines: a command goes to its standard
 * input, and its output is read up to the "ok" or "fail" line that repeats the command. Send is
 * the exchange that RunScript and Dump build on. Output read but not yet used stays in pending_
 * between calls.
 */
#include "tests/client/app/smoke/AppDriver.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace tarvolo::smoke {

namespace {

constexpr int kStartMilliseconds = 10000;
constexpr int kQuitMilliseconds = 20000;

bool IsBlankOrComment(const QString& line) {
  const QString trimmed = line.trimmed();
  return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
}

}  // namespace

AppDriver::AppDriver(const QString& dataFolder, const QString& outputFolder, const QStringList& moreArguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QSG_RENDER_LOOP"), QStringLiteral("basic"));
  app_.setProcessEnvironment(environment);
  app_.setWorkingDirectory(outputFolder);
  // Error output goes straight to the test's own, which keeps log text out of the answers read
  // from standard output.
  app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  app_.start(QStringLiteral(TARVOLO_APP),
             QStringList{QStringLiteral("--data"), dataFolder, QStringLiteral("--automation"), QStringLiteral("-")} +
                 moreArguments);
  started_ = app_.waitForStarted(kStartMilliseconds);
}

// Kills an application still running, for instance when a failed assertion left the test before
// Finish.
AppDriver::~AppDriver() {
  if (app_.state() == QProcess::NotRunning) return;
  app_.kill();
  app_.waitForFinished();
}

Answer AppDriver::Send(const QString& command, double seconds) {
  Answer answer;
  // The answer is recognised by this exact text, so outer spaces must go before it is sent and
  // compared.
  const QString sent = command.trimmed();
  app_.write(sent.toUtf8() + '\n');
  const QString ok = QStringLiteral("ok ") + sent;
  const QString failed = QStringLiteral("fail ") + sent + QLatin1Char(':');
  QDeadlineTimer deadline(static_cast<qint64>(seconds * 1000.0));
  while (!deadline.hasExpired()) {
    pending_ += app_.readAllStandardOutput();
    // Takes whole lines only; a partly received one waits in pending_ for its line end. Lines
    // before the answer are collected as printed.
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
      const QString line = QString::fromUtf8(pending_.left(end));
      pending_.remove(0, end + 1);
      if (line == ok || line.startsWith(failed)) {
        answer.ok = line == ok;
        answer.line = line;
        return answer;
      }
      answer.printed << line;
    }
    if (app_.state() == QProcess::NotRunning) break;
    // Waits in slices of at most 200 ms, or less near the deadline: with 50 ms left it waits 50.
    app_.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 200)));
  }
  answer.line = QStringLiteral("no answer to \"%1\"").arg(sent);
  return answer;
}

Answer AppDriver::RunScript(const QString& file, const std::function<QString(const QString&)>& fill) {
  QFile script(file);
  if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) return {false, QStringLiteral("cannot read ") + file, {}};
  Answer all{true, {}, {}};
  for (const QString& line : QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'))) {
    if (IsBlankOrComment(line)) continue;
    // The line is filled just before it is sent, so fill can use what the earlier commands brought
    // about.
    const Answer answer = Send(fill ? fill(line) : line);
    if (!answer.ok) return answer;
    all.printed << answer.line;
  }
  return all;
}

std::vector<DumpedNode> AppDriver::Dump() {
  // The greedy text part may itself hold quotes. A line such as: a/Ok button "Go" 0,0,9,9
  // interactable gives the path a/Ok and the kind button; lines of another shape are skipped.
  static const QRegularExpression kNode(QStringLiteral(R"(^(\S+) (\S+) ".*" \S+ (interactable|-)$)"));
  std::vector<DumpedNode> nodes;
  for (const QString& line : Send(QStringLiteral("dump")).printed) {
    const QRegularExpressionMatch match = kNode.match(line);
    if (match.hasMatch()) nodes.push_back({match.captured(1), match.captured(2), match.captured(3) != "-"});
  }
  return nodes;
}

// Closing standard input tells the application that the script is over. A timeout and a crash both
// give -1.
int AppDriver::Finish() {
  app_.closeWriteChannel();
  if (!app_.waitForFinished(kQuitMilliseconds)) return -1;
  return app_.exitStatus() == QProcess::NormalExit ? app_.exitCode() : -1;
}

}  // namespace tarvolo::smoke
