/*
 * Writes settings to a file in a temporary folder, then checks that texts and numbers come back
 * unchanged from a new store on the same file and that deleted keys stay away.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "client/app/adapters/QtSettingsStore.h"

namespace tarvolo::qt {
namespace {

class QtSettingsStoreTest : public ::testing::Test {
 protected:
  QString File() const { return folder.filePath(QStringLiteral("settings.ini")); }
  QTemporaryDir folder;
};

TEST_F(QtSettingsStoreTest, KeepsTextsAsTheyStandAcrossInstancesAfterSave) {
  // Texts that an INI file could change: @Invalid() is QSettings' own notation, outer spaces need
  // quoting, and 0042 must not turn into a number. The empty text must still count as present.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"AccessToken", "eyJ.abc=="}, {"UserName", "Anaya शर्मा"}, {"AtSign", "@Invalid()"}, {"Empty", ""},
      {"Number", "0042"},           {"Spaces", "  a b  "}};
  {
    // The first store is gone before the second opens, so the values must come from the file.
    QtSettingsStore store(File());
    for (const auto& [key, value] : entries) store.SetString(key, value);
    store.SetInt("Level", -7);
    store.Save();
  }
  QtSettingsStore reopened(File());
  for (const auto& [key, value] : entries) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(reopened.HasKey(key));
    EXPECT_EQ(reopened.GetString(key, "fallback"), value);
  }
  EXPECT_EQ(reopened.GetInt("Level", 0), -7);
  EXPECT_FALSE(reopened.HasKey("Missing"));
  EXPECT_EQ(reopened.GetString("Missing", "fallback"), "fallback");
}

TEST_F(QtSettingsStoreTest, DeletesOneKeyOrEverything) {
  QtSettingsStore store(File());
  store.SetString("A", "1");
  store.SetString("B", "2");
  store.DeleteKey("A");
  EXPECT_FALSE(store.HasKey("A"));
  EXPECT_EQ(store.GetString("B", ""), "2");
  store.DeleteAll();
  store.Save();
  EXPECT_FALSE(QtSettingsStore(File()).HasKey("B"));
}

}  // namespace
}  // namespace tarvolo::qt
