/*
 * Checks the diagnostic log's two outputs: a file that receives stamped entries and a console that
 * receives the bare message. The fixture points the shared log at a fresh folder with a fixed
 * clock, so file contents can be compared byte for byte. A message passes through the log to both
 * outputs unless the console is off or the message is a detail hidden from it. The halving tests
 * fill the file close to its limit first, then log once more and look at what is left. The
 * remaining tests cover a path that cannot be written and a path taken from the device.
 */
#include "client/core/model/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "client/core/platform/FakeDeviceFacts.h"

namespace tarvolo {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 13:05:09.007 local time on some day.
constexpr auto kLocalNow = std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + 13h + 5min + 9s + 7ms;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep the folder apart from those of tests running at the same time.
    folder_ = fs::temp_directory_path() /
              (std::string{"tarvolo-log-"} + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = LogFilePathIn(folder_);
    previous_ = RoutedLog().Replace(LogOutputs{
        .file = file_,
        .console = [this](std::string_view line) { console_.emplace_back(line); },
        .localNow = [] { return std::chrono::sys_time<std::chrono::milliseconds>{kLocalNow}; },
    });
  }
  void TearDown() override {
    // The outputs go back before the folder is removed, so the shared log no longer points at the
    // file or at this fixture.
    RoutedLog().Replace(std::move(previous_));
    fs::remove_all(folder_);
  }

  fs::path folder_;
  fs::path file_;
  std::vector<std::string> console_;
  LogOutputs previous_;
};

TEST_F(LogTest, WritesStampedEntryToFileAndBareMessageToConsole) {
  Log("first");
  Log("second", LogColor::Red);

  EXPECT_EQ(ReadAll(file_), "\n13:05:09-7 \nfirst\n13:05:09-7 \nsecond");
  EXPECT_THAT(console_, ::testing::ElementsAre("first", "second"));
  EXPECT_EQ(file_.filename(), "logfile.txt");
}

TEST_F(LogTest, ConsoleSwitchedOffStillWritesTheFile) {
  RoutedLog().SetConsoleEnabled(false);
  Log("quiet");

  EXPECT_TRUE(console_.empty());
  EXPECT_EQ(ReadAll(file_), "\n13:05:09-7 \nquiet");
}

TEST_F(LogTest, DetailsAlwaysReachTheFileAndTheConsoleOnlyWhenShownThere) {
  LogDetail("Load HomeScene Scene");
  // The outputs returned here are dropped on purpose of the teardown: previous_ must go on holding
  // those from before the fixture.
  RoutedLog().Replace(LogOutputs{
      .file = file_,
      .console = [this](std::string_view line) { console_.emplace_back(line); },
      .localNow = [] { return std::chrono::sys_time<std::chrono::milliseconds>{kLocalNow}; },
      .detailsOnConsole = false,
  });
  LogDetail("Big Loading True");
  Log("Toast : No internet");

  EXPECT_THAT(console_, ::testing::ElementsAre("Load HomeScene Scene", "Toast : No internet"));
  EXPECT_EQ(ReadAll(file_),
            "\n13:05:09-7 \nLoad HomeScene Scene\n13:05:09-7 \nBig Loading True\n13:05:09-7 \nToast : No internet");
}

TEST_F(LogTest, JsonObjectIsLoggedAsCompactTextEvenWithInvalidUtf8) {
  nlohmann::ordered_json object{{"UserId", 7}, {"Name", "a"}};
  Log(object);
  // The byte 0xFF cannot occur in UTF-8. It is written as the replacement character U+FFFD, bytes
  // EF BF BD, where a strict dump would throw.
  object["Name"] = std::string{"\xff"};
  EXPECT_NO_THROW(Log(object));

  ASSERT_EQ(console_.size(), 2u);
  EXPECT_EQ(console_[0], R"({"UserId":7,"Name":"a"})");
  EXPECT_EQ(console_[1], "{\"UserId\":7,\"Name\":\"\xEF\xBF\xBD\"}");
}

TEST(LogFileStampTest, MillisecondHasNoLeadingZeros) {
  const auto midnight = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
  // The last row lies one millisecond before midnight, so the time of day has to wrap to
  // 23:59:59-999 instead of going negative.
  const std::vector<std::pair<std::chrono::sys_time<std::chrono::milliseconds>, std::string>> cases = {
      {midnight, "\n00:00:00-0 \n"},
      {midnight + 23h + 59min + 59s + 999ms, "\n23:59:59-999 \n"},
      {midnight + 9h + 30s + 40ms, "\n09:00:30-40 \n"},
      {midnight - 1ms, "\n23:59:59-999 \n"},
  };
  for (const auto& [time, stamp] : cases) EXPECT_EQ(LogFileStamp(time), stamp);
}

class LogHalvingTest : public LogTest {
 protected:
  // Fills the file with whole entries up to exactly the given size.
  void PrefillTo(std::uintmax_t size) {
    std::string text;
    int entry = 0;
    while (text.size() < size) text += "\nentry " + std::to_string(entry++) + " " + std::string(100, 'x');
    // The loop overshoots by part of an entry, so the text is cut to the exact size and its last
    // entry may be incomplete.
    text.resize(size);
    std::ofstream(file_, std::ios::binary) << text;
  }
  // Bytes the stamp adds to each entry under the fixed clock, 13 here. The size sums below rely on
  // it.
  static constexpr std::size_t kStampSize = std::string_view{"\n13:05:09-7 \n"}.size();
};

TEST_F(LogHalvingTest, FileReachingTheLimitKeepsItsNewerHalfFromAnEntryBoundary) {
  const std::string last = "newest entry";
  // Leaves room for exactly one stamp and message, so the write lands on the limit itself and
  // triggers the halving.
  PrefillTo(DiagnosticLog::kHalvingSize - kStampSize - last.size());
  const std::string full = ReadAll(file_) + "\n13:05:09-7 \n" + last;
  Log(last);

  const std::string text = ReadAll(file_);
  // The cut is the first line break at or after the middle, so the kept text opens with a whole
  // entry rather than the tail of one.
  EXPECT_EQ(text, full.substr(full.find('\n', full.size() / 2))) << "the whole newer half, from an entry start";
  EXPECT_LE(text.size(), DiagnosticLog::kHalvingSize / 2 + 200);
  EXPECT_FALSE(fs::exists(folder_ / "logfile.txt.half"));
}

TEST_F(LogHalvingTest, FileOneByteBelowTheLimitIsLeftWhole) {
  const std::string last = "still whole";
  // One byte less than in the test above: the limit is reached at kHalvingSize, not just before
  // it.
  PrefillTo(DiagnosticLog::kHalvingSize - 1 - kStampSize - last.size());
  Log(last);

  EXPECT_EQ(fs::file_size(file_), DiagnosticLog::kHalvingSize - 1);
}

TEST_F(LogHalvingTest, NeverGrowsFarPastTheLimitOverManyWrites) {
  const std::string message(1000, 'm');
  std::uintmax_t largest = 0;
  for (int i = 0; i < 9000; ++i) {
    Log(message);
    largest = std::max(largest, fs::file_size(file_));
  }
  // Strictly below, because a write that reaches the limit is halved before Log returns and the
  // size is read after each call.
  EXPECT_LT(largest, DiagnosticLog::kHalvingSize);
  EXPECT_TRUE(ReadAll(file_).ends_with(message));
}

TEST_F(LogHalvingTest, HalvingNeverSplitsAMultiByteCharacter) {
  // One entry with no line break after the middle: the cut must land on a character boundary.
  const std::string euro = "\xE2\x82\xAC";
  std::string huge;
  while (huge.size() < DiagnosticLog::kHalvingSize) huge += euro;
  Log(huge);

  const std::string text = ReadAll(file_);
  ASSERT_FALSE(text.empty());
  // The stamp sat in the dropped half, so what remains is made of three-byte characters alone; a
  // remainder would mean that one was split.
  EXPECT_EQ(text.size() % euro.size(), 0u);
  EXPECT_TRUE(text.starts_with(euro));
}

TEST_F(LogTest, UnwritableFileIsReportedOnceOnTheConsoleAndNeverThrown) {
  RoutedLog().SetFile(folder_ / "missing-folder" / "logfile.txt");
  EXPECT_NO_THROW(Log("one"));
  EXPECT_NO_THROW(Log("two"));

  // The failure is reported ahead of the first message and not again for the second, while both
  // messages still reach the console.
  EXPECT_THAT(console_, ::testing::ElementsAre(::testing::HasSubstr("cannot append"), "one", "two"));
}

TEST_F(LogTest, DeviceFactsNameTheFileInThePersistentDataFolder) {
  FakeDeviceFacts device;
  device.dataPath = folder_.string();
  RoutedLog().UseDevice(device);
  Log("on the device");

  EXPECT_TRUE(ReadAll(folder_ / "logfile.txt").ends_with(" \non the device"));
}

}  // namespace
}  // namespace tarvolo
