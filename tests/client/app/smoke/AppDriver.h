#pragma once
// The built application driven through automation on standard input, the way a tester at a terminal would: one
// command at a time, each answer read before the next is sent, so a test can look at the screen (a dump) and
// choose its next tap. It runs on the offscreen platform with the basic render loop, with a data folder of its
// own, and saves its screenshots in the output folder.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarvolo::smoke {

struct Answer {
  bool ok = false;
  QString line;          // "ok <command>" or "fail <command>: <why>"; empty when no answer came
  QStringList printed;   // what the command printed before its answer (a dump's lines)
};

// One line of a dump: "path kind "text" x,y,w,h interactable|-".
struct DumpedNode {
  QString path;
  QString kind;
  bool interactable = false;
};

class AppDriver {
 public:
  AppDriver(const QString& dataFolder, const QString& outputFolder, const QStringList& moreArguments = {});
  ~AppDriver();
  AppDriver(const AppDriver&) = delete;
  AppDriver& operator=(const AppDriver&) = delete;

  bool Started() const { return started_; }
  // Sends one command and waits for its answer (at most `seconds` beyond the command's own wait).
  Answer Send(const QString& command, double seconds = 60.0);
  // Sends every command of the script file in turn, each line passed through `fill` first; the first failing
  // answer, or an ok one with everything that was answered.
  Answer RunScript(const QString& file, const std::function<QString(const QString&)>& fill = {});
  // The visible nodes, from a dump.
  std::vector<DumpedNode> Dump();
  // Ends the script (standard input) and waits for the application to quit; its exit status or -1.
  int Finish();

 private:
  QProcess app_;
  bool started_ = false;
  QByteArray pending_;
};

}  // namespace tarvolo::smoke
