/*
 * Writes each message to a log file and the console, and keeps the file's size bounded. Log and
 * LogDetail look up the routed log on each call, falling back to a console-only one, and hand it
 * the message. That log appends to the file first, then writes to the console, then halves the
 * file if it has grown too large. File errors are reported on the console instead of being thrown
 * to the caller.
 */
#include "client/core/model/Log.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace tarvolo {
namespace {

// Created on first use and given no file, so messages logged before any routing still reach the
// console.
DiagnosticLog& ConsoleLog() {
  static DiagnosticLog log;
  return log;
}

// Returns a reference to the pointer itself so that RouteLogTo can swap it; null stands for the
// console-only log.
DiagnosticLog*& Route() {
  static DiagnosticLog* routed = nullptr;
  return routed;
}

std::chrono::sys_time<std::chrono::milliseconds> ProcessLocalNow() {
  const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is the zone's offset in seconds east of UTC. At UTC+5:30 it is 19800, so 10:00 UTC
  // becomes 15:30.
  return now + std::chrono::seconds{local.tm_gmtoff};
}

// The newer half of the log starts at the first entry boundary at or after the middle, so the kept text opens
// with a whole line and never with the tail of a multi-byte character.
std::size_t NewerHalfStart(const std::string& text) {
  const std::size_t middle = text.size() / 2;
  const std::size_t lineStart = text.find('\n', middle);
  // The kept text begins with the newline itself: in "aaaa\nbb" the middle is 3, the newline is at
  // 4, and "\nbb" stays.
  if (lineStart != std::string::npos) return lineStart;
  // Without a newline, the cut moves past UTF-8 continuation bytes (binary 10xxxxxx). If the
  // middle falls on the second byte of a three-byte character, two bytes are skipped.
  std::size_t start = middle;
  while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u) ++start;
  return start;
}

}  // namespace

std::filesystem::path LogFilePathIn(const std::filesystem::path& persistentDataFolder) {
  return persistentDataFolder / "logfile.txt";
}

std::string LogFileStamp(std::chrono::sys_time<std::chrono::milliseconds> localTime) {
  const auto day = std::chrono::floor<std::chrono::days>(localTime);
  const std::chrono::hh_mm_ss clock{localTime - day};
  // A time of 09:05:03.007 gives "\n09:05:03-7 \n".
  return fmt::format("\n{:02}:{:02}:{:02}-{} \n", clock.hours().count(), clock.minutes().count(),
                     clock.seconds().count(), clock.subseconds().count());
}

LogOutputs DiagnosticLog::Replace(LogOutputs outputs) {
  // Clearing the flag lets a failure of the new file be reported even if the old one had already
  // failed.
  fileFailureReported_ = false;
  return std::exchange(outputs_, std::move(outputs));
}

void DiagnosticLog::SetFile(std::filesystem::path file) {
  outputs_.file = std::move(file);
  fileFailureReported_ = false;
}

void DiagnosticLog::SetConsoleEnabled(bool enabled) { outputs_.consoleEnabled = enabled; }

void DiagnosticLog::UseDevice(const DeviceFacts& facts) {
  SetFile(LogFilePathIn(facts.PersistentDataPath()));
  outputs_.localNow = [&facts] {
    const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    // The offset is asked for at each stamp, so a daylight-saving change takes effect without
    // calling UseDevice again.
    return now + facts.UtcOffsetAt(std::chrono::floor<std::chrono::seconds>(now));
  };
}

void DiagnosticLog::Write(std::string_view message) { Put(message, outputs_.consoleEnabled); }

void DiagnosticLog::WriteDetail(std::string_view message) {
  Put(message, outputs_.consoleEnabled && outputs_.detailsOnConsole);
}

void DiagnosticLog::Put(std::string_view message, bool toConsole) {
  // The file comes first, so the message is already written if a console sink throws. Halving
  // comes last so that the size it checks includes this message.
  AppendToFile(message);
  if (toConsole) {
    if (outputs_.console) {
      outputs_.console(message);
    } else {
      std::cerr << message << '\n';
    }
  }
  HalveFileIfTooLarge();
}

void DiagnosticLog::AppendToFile(std::string_view message) {
  if (outputs_.file.empty()) return;
  const auto localNow = outputs_.localNow ? outputs_.localNow() : ProcessLocalNow();
  // The file is opened and closed for each message, so no open stream still points at the old file
  // after halving replaces it.
  std::ofstream file(outputs_.file, std::ios::binary | std::ios::app);
  file << LogFileStamp(localNow) << message;
  // Without the flush, a write error could surface only when the stream closes, after the check
  // below.
  file.flush();
  if (!file) {
    ReportFileFailure("cannot append to");
    return;
  }
  fileFailureReported_ = false;
}

void DiagnosticLog::HalveFileIfTooLarge() {
  if (outputs_.file.empty()) return;
  std::error_code error;
  const auto size = std::filesystem::file_size(outputs_.file, error);
  if (error || size < kHalvingSize) return;

  std::string text;
  {
    std::ifstream in(outputs_.file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Catches a file that could not be opened. Going on with the empty text would replace the log
    // with an empty file.
    if (!in.eof() && in.fail()) {
      ReportFileFailure("cannot read");
      return;
    }
  }
  // The newer half goes to a side file that then replaces the log, so an interrupted rewrite loses nothing.
  const std::size_t keepFrom = NewerHalfStart(text);
  std::filesystem::path halved = outputs_.file;
  // Appending gives "logfile.txt.half" beside "logfile.txt", so the rename stays within one
  // folder.
  halved += ".half";
  {
    std::ofstream out(halved, std::ios::binary | std::ios::trunc);
    out.write(text.data() + keepFrom, static_cast<std::streamsize>(text.size() - keepFrom));
    out.flush();
    if (!out) {
      ReportFileFailure("cannot rewrite");
      // Only the incomplete side file is dropped; the log keeps its full text, and the next write
      // tries again.
      std::filesystem::remove(halved, error);
      return;
    }
  }
  std::filesystem::rename(halved, outputs_.file, error);
  if (error) ReportFileFailure("cannot replace");
}

// A log file that cannot be written must not take the caller down; the console says so once per failure run.
void DiagnosticLog::ReportFileFailure(std::string_view what) {
  if (fileFailureReported_) return;
  fileFailureReported_ = true;
  // The note goes straight to the console, even when console output is disabled; sending it
  // through Write would lead back to the failing file.
  const std::string note = fmt::format("Log file: {} {}", what, outputs_.file.string());
  if (outputs_.console) {
    outputs_.console(note);
  } else {
    std::cerr << note << '\n';
  }
}

DiagnosticLog* RouteLogTo(DiagnosticLog* log) { return std::exchange(Route(), log); }

DiagnosticLog& RoutedLog() { return Route() ? *Route() : ConsoleLog(); }

void Log(std::string_view message, LogColor) { RoutedLog().Write(message); }

void LogDetail(std::string_view message) { RoutedLog().WriteDetail(message); }

}  // namespace tarvolo
