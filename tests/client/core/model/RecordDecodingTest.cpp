/*
 * Checks that decoding a record is forgiving: a faulty member or unreadable text is logged, and
 * the caller still gets a usable record.
 */
#include <gtest/gtest.h>

#include "client/core/model/RecordDecoding.h"
#include "common/wire/TableRecords.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo {
namespace {

using testing::LogCapture;

TEST(RecordDecoding, WritesEachFaultToTheLogAndKeepsTheRest) {
  LogCapture log;
  const Player player = DecodeRecord<Player>(Json{{"UserId", "5"}, {"Name", "Asha"}, {"Cards", "As"}});
  EXPECT_EQ(player.Name, "Asha");
  ASSERT_EQ(log.lines.size(), 2u);
  // The line names record and member, so a fault can be traced to its field.
  EXPECT_NE(log.lines[0].find("Player.UserId"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[1].find("Player.Cards"), std::string::npos) << log.lines[1];
}

TEST(RecordDecoding, LogsTextThatIsNoJson) {
  LogCapture log;
  EXPECT_EQ(DecodeRecordText<Hand>("{").Score, 0);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(DecodeRecordText<Hand>(R"({"Name": "Trio", "Score": 3})").Name == "Trio");
  // Still one line: a sound record adds nothing.
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace tarvolo
