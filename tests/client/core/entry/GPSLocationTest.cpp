/*
 * Drives GPSLocation with a fake location service, fake permissions and a clock moved by
 * runtime.Advance, and checks what the player would see and when. What the check shows reaches
 * RecordingHost as lines in one list, so a test compares order as well as content. Position checks
 * go to no server: the fixture keeps their callbacks, and a test answers one when it chooses, or
 * not at all. The fakes must be set up before Start, because with permission granted and the
 * service running the check has already been sent when Start returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "client/core/entry/EntryTimings.h"
#include "client/core/entry/GPSLocation.h"
#include "client/core/platform/FakeLocation.h"
#include "client/core/platform/FakePermissions.h"
#include "client/core/runtime/Runtime.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo {
namespace {

using std::chrono::seconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records what the location check shows, as lines, and keeps the notice's button.
class RecordingHost final : public GPSLocationHost {
 public:
  void setLoadingView(bool on) override { beats.push_back(on ? "loading on" : "loading off"); }
  void showToast(std::string_view message, runtime::Duration duration) override {
    // Duration counts microseconds here, so dividing by 1000 turns 2500000 into "2500 ms".
    beats.push_back("toast " + std::string(message) + " for " + std::to_string(duration.count() / 1000) + " ms");
  }
  void SetNoticeMessage(std::string_view message, std::string_view buttonLabel, std::function<void()> action) override {
    // A notice with an empty label is recorded as "Quit", which tells it apart from one that
    // offers "Retry".
    beats.push_back("notice " + std::string(message) + " [" +
                    (buttonLabel.empty() ? "Quit" : std::string(buttonLabel)) + "]");
    // SetOffNoticeMessage does not clear this action, so a test can still press the button after
    // the notice, or even the GPSLocation behind it, has gone.
    noticeAction = std::move(action);
  }
  void SetOffNoticeMessage() override { beats.push_back("notice off"); }
  void LoadLoginScene() override { beats.push_back("login scene"); }

  // Empties the list as it hands it over, so the next comparison sees just what was shown since.
  // Tests that read beats directly see everything since the last take.
  std::vector<std::string> TakeBeats() { return std::exchange(beats, {}); }

  std::vector<std::string> beats;
  std::function<void()> noticeAction;
};

class GPSLocationTest : public ::testing::Test {
 protected:
  // One check as it was sent. done becomes empty once it has been answered, which is how Answer
  // notices a second answer to the same check.
  struct BanCheckCallRecord {
    LocationFix position;
    std::function<void(const BanCheckReply&)> done;
  };

  // Permission is granted from the outset, so a test about refusal has to clear the set before it
  // calls Start.
  GPSLocationTest() { permissions.granted.insert(Permission::FineLocation); }

  GPSLocation& Start() {
    gps.RequestLocationPermission();
    return gps;
  }
  // Answers the newest check. The callback is moved into a local before it runs, so it does not
  // sit in a vector that may reallocate if the answer leads to another check.
  void Answer(BanCheckReply reply) {
    ASSERT_FALSE(banChecks.empty());
    auto done = std::exchange(banChecks.back().done, {});
    ASSERT_TRUE(done) << "the last check was answered already";
    done(reply);
  }
  // Builds a usable answer: IsBanned is a real boolean, not the text "false", which counts as no
  // answer.
  static BanCheckReply Banned(bool banned) {
    return {BanCheckReply::Outcome::Answered, Json{{"IsBanned", banned}, {"State", "Goa"}, {"Country", "India"}}};
  }
  std::vector<runtime::Duration> LocationRequestTimes() const { return requestTimes; }
  runtime::Duration Now() const { return runtime.clock().RealTimeSinceStartup(); }

  runtime::Runtime runtime;
  FakeLocation location;
  FakePermissions permissions;
  RecordingHost host;
  std::vector<BanCheckCallRecord> banChecks;
  std::vector<runtime::Duration> requestTimes;
  testing::LogCapture log;
  // Declared last because its ports are built from the members above, which must exist first; the
  // callback also records into banChecks. Being last, it is also destroyed before them.
  GPSLocation gps{GPSLocationPorts{runtime.tasks(), location, permissions, host,
                                   [this](LocationFix position, std::function<void(const BanCheckReply&)> done) {
                                     banChecks.push_back({position, std::move(done)});
                                   }}};
};

TEST_F(GPSLocationTest, AnAllowedPositionHidesTheNoticeAndLoadsTheLoginScreen) {
  location.fix = {15.4909, 73.8278};
  Start();
  ASSERT_EQ(banChecks.size(), 1U);
  EXPECT_EQ(banChecks[0].position, (LocationFix{15.4909, 73.8278}));
  EXPECT_EQ(gps.stage(), GPSLocation::Stage::Checking);
  // The service is stopped while the answer is still outstanding, so the fix is taken before the
  // check is sent.
  EXPECT_EQ(location.status, LocationServiceStatus::Stopped) << "one fix is all the check needs";

  Answer(Banned(false));
  // There is no "loading off" here: on success the loading view is still on when the login scene
  // is loaded.
  EXPECT_THAT(host.TakeBeats(), ElementsAre("loading on", "notice off", "login scene"));
  EXPECT_EQ(gps.stage(), GPSLocation::Stage::Allowed);
}

TEST_F(GPSLocationTest, ABannedPositionStopsAtItsNoticeWithOnlyAQuitButton) {
  Start();
  Answer(Banned(true));
  // Ten minutes are far longer than the longest restart pause, so a hidden retry would show up as
  // a further line or a second check.
  runtime.Advance(seconds(600));
  EXPECT_THAT(host.TakeBeats(),
              ElementsAre("loading on", std::string("notice ") + std::string(GPSLocation::kBannedNotice) + " [Quit]"));
  EXPECT_EQ(banChecks.size(), 1U);
  EXPECT_EQ(gps.stage(), GPSLocation::Stage::Banned);
}

TEST_F(GPSLocationTest, ARefusedPermissionIsAskedForAgainAfterPausesThatDoubleUpToHalfAMinute) {
  permissions.granted.clear();
  Start();
  std::vector<runtime::Duration> asked;
  // Looks at the request count once a second and notes the time when it has grown. The loop ends
  // with the clock at 131 s, just after the ninth refusal.
  for (int second = 0; second <= 130; ++second) {
    if (static_cast<std::size_t>(std::count(permissions.requests.begin(), permissions.requests.end(),
                                            Permission::FineLocation)) > asked.size()) {
      asked.push_back(Now());
    }
    runtime.Advance(seconds(1));
  }
  // Each request waits a second for its answer, then the pause: 1, 2, 4, 8, 16, then 30 s at most.
  EXPECT_THAT(asked, ElementsAre(seconds(0), seconds(2), seconds(5), seconds(10), seconds(19), seconds(36), seconds(67),
                                 seconds(98), seconds(129)));
  const std::string notice = "notice " + std::string(GPSLocation::kPermissionNotice) + " [Quit]";
  // The notices come one second after their requests, at 1, 3, 6, 11, 20, 37, 68, 99 and 130 s,
  // which makes nine.
  EXPECT_EQ(std::count(host.beats.begin(), host.beats.end(), notice), 9);
  EXPECT_THAT(banChecks, IsEmpty());

  // Granted at last: the next run goes on to the check, and a later refusal starts the pauses from 1 s again.
  permissions.granted.insert(Permission::FineLocation);
  // The ninth notice came at 130 s and its pause lasts 30 s, so the next run starts at 160 s; the
  // clock moves from 131 to 162 s and passes it.
  runtime.Advance(seconds(31));
  ASSERT_EQ(banChecks.size(), 1U);
  // Getting as far as the check does not reset the count. It falls to 0 once the check has been
  // answered.
  EXPECT_EQ(gps.failuresInARow(), 9);
  Answer(Banned(false));
  EXPECT_EQ(gps.failuresInARow(), 0);
}

TEST_F(GPSLocationTest, APermissionGrantedWithinTheSecondGoesStraightOn) {
  permissions.granted.clear();
  permissions.grantOnRequest = true;
  Start();
  // Even with the grant given on request, the check is not sent until the one second wait for the
  // answer is over.
  EXPECT_THAT(banChecks, IsEmpty());
  runtime.Advance(seconds(1));
  EXPECT_EQ(banChecks.size(), 1U);
  EXPECT_THAT(host.beats, ElementsAre("loading on"));
}

TEST_F(GPSLocationTest, ASwitchedOffServiceShowsTheNoticeAndIsLookedAtAgainLater) {
  location.enabledByUser = false;
  Start();
  runtime.Advance(seconds(3));
  // The service is not started while the user has it switched off. Unlike a refused permission,
  // this is noticed without a wait, so the runs fall at 0, 1 and 3 s with just the pauses between
  // them.
  EXPECT_EQ(location.starts, 0);
  const std::string notice = "notice " + std::string(GPSLocation::kPermissionNotice) + " [Quit]";
  EXPECT_THAT(host.TakeBeats(), ElementsAre("loading on", notice, notice, notice)) << "at 0, 1 and 3 s";

  location.enabledByUser = true;
  // The third pause is 4 s, so the next run comes at 3 + 4 = 7 s, exactly where this step ends.
  runtime.Advance(seconds(4));
  EXPECT_EQ(banChecks.size(), 1U);
}

TEST_F(GPSLocationTest, AServiceThatNeverStartsTimesOutAfterTwentySecondsAndStartsOver) {
  location.statusOnStart = LocationServiceStatus::Initializing;
  Start();
  // Stops one microsecond short of the limit, so the next step pins the time-out to exactly 20 s.
  runtime.Advance(seconds(20) - std::chrono::microseconds(1));
  EXPECT_THAT(host.TakeBeats(), ElementsAre("loading on"));
  runtime.Advance(std::chrono::microseconds(1));
  EXPECT_THAT(host.TakeBeats(), ElementsAre("toast Location service timeout. Restarting service for 2500 ms"));
  EXPECT_EQ(location.status, LocationServiceStatus::Stopped);

  // The restart starts the service afresh; this time it finds a position.
  location.statusOnStart = LocationServiceStatus::Running;
  runtime.Advance(EntryTimings::kFirstRestartPause);
  EXPECT_EQ(location.starts, 2);
  EXPECT_EQ(banChecks.size(), 1U);
}

TEST_F(GPSLocationTest, AServiceThatBecomesReadyWhileWaitedForIsRead) {
  location.statusOnStart = LocationServiceStatus::Initializing;
  Start();
  runtime.Advance(seconds(5));
  // The service changes state by itself, without a new start. The waiting routine has to notice
  // this within the next second, well before its 20 s are up.
  location.status = LocationServiceStatus::Running;
  runtime.Advance(seconds(1));
  EXPECT_EQ(banChecks.size(), 1U);
  EXPECT_THAT(host.beats, ElementsAre("loading on"));
}

TEST_F(GPSLocationTest, AFailedServiceShowsItsNoticeAndRestartsAfterAPause) {
  location.statusOnStart = LocationServiceStatus::Failed;
  Start();
  EXPECT_THAT(host.TakeBeats(), ElementsAre("loading on", "notice Unable to determine location. [Quit]"));
  // A failed service restarts after the same growing pauses: 1 s to the second start, then 2 s to
  // the third, at 3 s on the clock.
  runtime.Advance(seconds(1));
  EXPECT_EQ(location.starts, 2);
  runtime.Advance(seconds(2));
  EXPECT_EQ(location.starts, 3);
  EXPECT_THAT(banChecks, IsEmpty());
}

TEST_F(GPSLocationTest, AFixAtZeroZeroSendsNoCheckAndOffersARetry) {
  // A fix of exactly zero for both coordinates is treated as no position at all, so it must not
  // reach the ban check.
  location.fix = {0.0, 0.0};
  Start();
  EXPECT_THAT(banChecks, IsEmpty());
  EXPECT_THAT(host.TakeBeats(),
              ElementsAre("loading on", "loading off", "notice Unable to determine location. [Retry]"));
  EXPECT_EQ(gps.stage(), GPSLocation::Stage::Stalled);
  runtime.Advance(seconds(600));
  EXPECT_EQ(location.starts, 1) << "nothing restarts by itself";

  location.fix = {12.9716, 77.5946};
  // Pressing Retry looks for a position afresh, so the new fix is the one that gets checked.
  host.noticeAction();
  EXPECT_THAT(host.TakeBeats(), ElementsAre("notice off", "loading on"));
  ASSERT_EQ(banChecks.size(), 1U);
  EXPECT_EQ(banChecks[0].position, (LocationFix{12.9716, 77.5946}));
}

TEST_F(GPSLocationTest, ACheckWithoutAUsableAnswerOffersToCheckTheSamePositionAgain) {
  // Four ways to get no verdict: the call failed, IsBanned is absent, IsBanned is text instead of
  // a boolean, or the content is null. None may count as allowed or as banned.
  const std::vector<BanCheckReply> unusable = {
      {BanCheckReply::Outcome::Failed, {}},
      {BanCheckReply::Outcome::Answered, Json{{"State", "Goa"}}},
      {BanCheckReply::Outcome::Answered, Json{{"IsBanned", "false"}}},
      {BanCheckReply::Outcome::Answered, Json()},
  };
  Start();
  // Drops the "loading on" of the start, so the rounds below compare just their own lines.
  host.TakeBeats();
  for (const BanCheckReply& reply : unusable) {
    SCOPED_TRACE(reply.content.dump());
    Answer(reply);
    EXPECT_THAT(
        host.TakeBeats(),
        ElementsAre("loading off", std::string("notice ") + std::string(GPSLocation::kCheckFailedNotice) + " [Retry]"));
    host.noticeAction();
    EXPECT_THAT(host.TakeBeats(), ElementsAre("notice off", "loading on"));
    EXPECT_EQ(banChecks.back().position, banChecks.front().position);
  }
  // One check from the start and one for each of the four retries, five in total.
  EXPECT_EQ(banChecks.size(), unusable.size() + 1);
  EXPECT_EQ(location.starts, 1) << "the position is not looked for again";
  Answer(Banned(false));
  EXPECT_THAT(host.TakeBeats(), ElementsAre("notice off", "login scene"));
}

TEST_F(GPSLocationTest, ASignedOutCheckLeavesTheWayToTheApiClient) {
  Start();
  Answer({BanCheckReply::Outcome::SignedOut, {}});
  EXPECT_THAT(host.beats, ElementsAre("loading on"));
  // The action is empty because no notice was ever set. The stage in progress simply shows nothing
  // more.
  EXPECT_FALSE(host.noticeAction);
}

TEST_F(GPSLocationTest, ARestartEndsTheRoutineItReplaces) {
  location.statusOnStart = LocationServiceStatus::Initializing;
  Start();
  runtime.Advance(seconds(10));
  gps.ReStartLocationSerivice();
  // The clock now stands at 25 s. The first routine would have timed out at 20 s; the second,
  // started at 10 s, is due at 30 s, which the next step reaches.
  runtime.Advance(seconds(15));
  EXPECT_THAT(host.beats, ElementsAre("loading on")) << "the first routine's time-out never comes";
  runtime.Advance(seconds(5));
  EXPECT_EQ(std::count(host.beats.begin(), host.beats.end(),
                       "toast Location service timeout. Restarting service for 2500 ms"),
            1);

  // A check sent by a routine that has been replaced is not acted on.
  location.statusOnStart = LocationServiceStatus::Running;
  location.status = LocationServiceStatus::Running;
  gps.ReStartLocationSerivice();
  ASSERT_EQ(banChecks.size(), 1U);
  // Sends a second check, so the first one in the list now belongs to a replaced routine. Its
  // callback is taken by hand because Answer would pick the newest.
  gps.ReStartLocationSerivice();
  host.TakeBeats();
  auto stale = std::exchange(banChecks.front().done, {});
  stale(Banned(true));
  EXPECT_THAT(host.beats, IsEmpty());
}

TEST_F(GPSLocationTest, ARetryButtonPressedAfterTheCheckHasGoneDoesNothing) {
  location.fix = {0.0, 0.0};
  // A separate instance whose check callback does nothing, so it can be destroyed while the host
  // still holds its button's action.
  auto gone = std::make_unique<GPSLocation>(GPSLocationPorts{
      runtime.tasks(), location, permissions, host, [](LocationFix, std::function<void(const BanCheckReply&)>) {}});
  gone->RequestLocationPermission();
  gone.reset();
  host.TakeBeats();
  // The action outlives its GPSLocation, so it has to notice that the object is gone and not reach
  // into it.
  host.noticeAction();
  EXPECT_THAT(host.beats, IsEmpty());
}

}  // namespace
}  // namespace tarvolo
