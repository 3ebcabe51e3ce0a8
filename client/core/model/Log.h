#pragma once
// The client's diagnostic log: each message goes to the platform console and, stamped with the local time, to a
// log file in the persistent data folder that is cut to its newer half once it grows past 4 MiB. Log() writes to
// the log it is routed to: the client core's while a core runs, a console-only log otherwise.

#include <chrono>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "client/core/platform/DeviceFacts.h"
#include "common/wire/Enumerations.h"

namespace tarvolo {

// The log file inside a persistent data folder: the folder followed by "/logfile.txt".
std::filesystem::path LogFilePathIn(const std::filesystem::path& persistentDataFolder);

// Where the log writes and what it stamps lines with. Production keeps the defaults; tests replace them.
struct LogOutputs {
  using ConsoleSink = std::function<void(std::string_view line)>;
  // The wall-clock time in the device's time zone, expressed on the system clock's scale.
  using LocalClock = std::function<std::chrono::sys_time<std::chrono::milliseconds>()>;

  std::filesystem::path file{};   // empty: no file output
  ConsoleSink console{};          // empty: standard error
  LocalClock localNow{};          // empty: the system clock in the process's time zone
  bool consoleEnabled = true;
  // Whether details (see LogDetail) reach the console too; the file always has them.
  bool detailsOnConsole = true;
};

class DiagnosticLog {
 public:
  // A file of this many bytes or more is cut to its newer half after the write that made it so.
  static constexpr std::uintmax_t kHalvingSize = 4u * 1024u * 1024u + 1u;

  explicit DiagnosticLog(LogOutputs outputs = {}) : outputs_(std::move(outputs)) {}
  DiagnosticLog(const DiagnosticLog&) = delete;
  DiagnosticLog& operator=(const DiagnosticLog&) = delete;

  // The client core's log (defined with the core); using it without a core ends the process.
  static DiagnosticLog& Instance();

  // Installs new outputs and hands back the previous ones, so a caller can restore them.
  LogOutputs Replace(LogOutputs outputs);
  void SetFile(std::filesystem::path file);
  void SetConsoleEnabled(bool enabled);
  // Writes to the device's log file and stamps lines in the device's time zone; the facts must outlive the log's use.
  void UseDevice(const DeviceFacts& facts);

  void Write(std::string_view message);
  // A detail: to the file, and to the console only when details are shown there.
  void WriteDetail(std::string_view message);

 private:
  void Put(std::string_view message, bool toConsole);
  void AppendToFile(std::string_view message);
  void HalveFileIfTooLarge();
  void ReportFileFailure(std::string_view what);

  LogOutputs outputs_;
  bool fileFailureReported_ = false;
};

// "\n" + the local time as HH:mm:ss + "-" + the millisecond without leading zeros + " \n": the stamp that opens
// each entry of the log file.
std::string LogFileStamp(std::chrono::sys_time<std::chrono::milliseconds> localTime);

// Routes Log() to `log` (null: back to the console-only log) and returns the log it was routed to before. The log
// must stay alive while it is routed to.
DiagnosticLog* RouteLogTo(DiagnosticLog* log);
// The log Log() writes to now.
DiagnosticLog& RoutedLog();

// The colour is accepted for callers' readability; neither output shows it.
void Log(std::string_view message, LogColor color = LogColor::White);
// A line that traces the routine course of things (a scene loaded, the loading view shown, a request's data and
// timing), which nobody needs to read at an ordinary start: the log file always keeps it, the console shows it
// only when asked.
void LogDetail(std::string_view message);

template <class Json>
  requires std::same_as<std::remove_cvref_t<Json>, nlohmann::ordered_json> ||
           std::same_as<std::remove_cvref_t<Json>, nlohmann::json>
void Log(const Json& object) {
  // Invalid UTF-8 inside a string is replaced rather than thrown at the caller.
  Log(std::string_view{object.dump(-1, ' ', false, Json::error_handler_t::replace)});
}

}  // namespace tarvolo
