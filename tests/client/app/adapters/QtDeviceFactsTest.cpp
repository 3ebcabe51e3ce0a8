/*
 * Tests the device facts built from a set of options and a settings store. The fixture supplies
 * fixed options with a temporary data folder and a fake store. Most tests construct a new
 * QtDeviceFacts for each question, which stands for a new start of the app with whatever the
 * folder and the settings have kept. Locale and time zone are passed in, so the results do not
 * depend on those of the machine.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "client/app/adapters/QtDeviceFacts.h"
#include "client/core/platform/FakeSettingsStore.h"

namespace tarvolo::qt {
namespace {

using namespace std::chrono;

class QtDeviceFactsTest : public ::testing::Test {
 protected:
  // Repeated calls name the same data subfolder, so objects made one after another share what is
  // stored there. The subfolder is not created here, and its trailing slash gives the path test
  // something to strip.
  DeviceFactsOptions Options(QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates)) const {
    DeviceFactsOptions options;
    options.appVersion = QStringLiteral("0.1.0");
    options.dataFolder = folder.filePath(QStringLiteral("data/"));
    options.locale = locale;
    options.timeZone = QTimeZone(QByteArrayLiteral("Asia/Kolkata"));
    return options;
  }
  QTemporaryDir folder;
  FakeSettingsStore settings;
};

TEST_F(QtDeviceFactsTest, TheUniqueIdIsRandomMadeOnceAndOutlivesTheSettings) {
  const std::string first = QtDeviceFacts(settings, Options()).DeviceUniqueIdentifier();
  EXPECT_EQ(first.size(), 40U);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  // A second object has to find the stored id; one drawn afresh would differ.
  EXPECT_EQ(QtDeviceFacts(settings, Options()).DeviceUniqueIdentifier(), first);

  // Logging out deletes every setting; the device stays the same device.
  settings.DeleteAll();
  EXPECT_EQ(QtDeviceFacts(settings, Options()).DeviceUniqueIdentifier(), first);
  // The id was recovered from the data folder and must not have been written back to the settings.
  EXPECT_TRUE(settings.entries.empty());

  // With the settings empty and a different folder there is nothing to recover the old id from, so
  // a new one is due.
  QTemporaryDir otherInstallation;
  DeviceFactsOptions other = Options();
  other.dataFolder = otherInstallation.path();
  EXPECT_NE(QtDeviceFacts(settings, other).DeviceUniqueIdentifier(), first);
}

TEST_F(QtDeviceFactsTest, AnIdKeptInTheSettingsByAnEarlierInstallationIsTakenOver) {
  settings.SetString(QtDeviceFacts::kUniqueIdKey, "00112233445566778899aabbccddeeff00112233");
  EXPECT_EQ(QtDeviceFacts(settings, Options()).DeviceUniqueIdentifier(), "00112233445566778899aabbccddeeff00112233");
  // The read above must already have copied the id into the data folder, because after this call
  // the folder is the one place that can still hold it.
  settings.DeleteAll();
  EXPECT_EQ(QtDeviceFacts(settings, Options()).DeviceUniqueIdentifier(), "00112233445566778899aabbccddeeff00112233");
}

TEST_F(QtDeviceFactsTest, NamesTheDeviceVersionAndAnExistingDataFolderWithoutATrailingSlash) {
  const QtDeviceFacts facts(settings, Options());
  EXPECT_FALSE(facts.DeviceModel().empty());
  EXPECT_EQ(facts.AppVersion(), "0.1.0");
  const std::string path = facts.PersistentDataPath();
  EXPECT_EQ(path, QDir::cleanPath(folder.filePath(QStringLiteral("data"))).toStdString());
  // The options merely name the folder, so the object itself has to create it.
  EXPECT_TRUE(QDir(QString::fromStdString(path)).exists());
}

TEST_F(QtDeviceFactsTest, NumberAndTimeFormatsFollowTheLocale) {
  struct Case {
    QLocale locale;
    std::string decimal;
    std::string group;
    int groupSize;
  };
  // The group size is that of the digits next to the decimal separator: Indian grouping writes
  // 12,34,567, whose last group still has three. The Swiss row expects the typographic apostrophe,
  // not the ASCII one.
  const std::vector<Case> cases = {
      {QLocale(QLocale::English, QLocale::UnitedStates), ".", ",", 3},
      {QLocale(QLocale::German, QLocale::Germany), ",", ".", 3},
      {QLocale(QLocale::Hindi, QLocale::India), ".", ",", 3},
      {QLocale(QLocale::English, QLocale::Switzerland), ".", "’", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    const NumberFormat format = QtDeviceFacts(settings, Options(c.locale)).CurrentNumberFormat();
    EXPECT_EQ(format.decimalSeparator, c.decimal);
    EXPECT_EQ(format.groupSeparator, c.group);
    EXPECT_EQ(format.groupSize, c.groupSize);
  }
  const TimeFormat time = QtDeviceFacts(settings, Options()).CurrentTimeFormat();
  EXPECT_EQ(time.amDesignator, "AM");
  EXPECT_EQ(time.pmDesignator, "PM");
}

TEST_F(QtDeviceFactsTest, TheUtcOffsetFollowsTheTimeZoneAndItsDaylightSaving) {
  DeviceFactsOptions options = Options();
  const sys_seconds january = sys_days{2026y / January / 15};
  const sys_seconds july = sys_days{2026y / July / 15};
  // Kolkata is 5 hours 30 minutes ahead of UTC, 5 * 60 + 30 = 330, so rounding to whole hours
  // would fail here.
  EXPECT_EQ(QtDeviceFacts(settings, options).UtcOffsetAt(july), minutes(330));
  options.timeZone = QTimeZone(QByteArrayLiteral("Europe/Berlin"));
  const QtDeviceFacts berlin(settings, options);
  // Berlin is one hour ahead in winter and two in summer, so one object must give both: the offset
  // belongs to the moment asked about, not to the current time.
  EXPECT_EQ(berlin.UtcOffsetAt(january), minutes(60));
  EXPECT_EQ(berlin.UtcOffsetAt(july), minutes(120));
}

TEST_F(QtDeviceFactsTest, ReachabilityWithoutANetworkBackendCountsAsReachable) {
  const QtDeviceFacts facts(settings, Options());
  // The answer depends on the machine, so anything but Unknown skips the test. Unknown has to
  // count as reachable, or a machine without a backend would be treated as offline.
  if (facts.InternetReachability() != Reachability::Unknown) GTEST_SKIP() << "a network backend is loaded here";
  EXPECT_TRUE(IsReachable(facts.InternetReachability()));
}

}  // namespace
}  // namespace tarvolo::qt
