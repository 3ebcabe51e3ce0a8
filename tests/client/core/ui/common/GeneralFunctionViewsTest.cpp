/*
 * Checks the views that stay on the stage across scenes, such as loading, toast, notice, update
 * and network error, along with scene changes, policy links and the click sound. A fixture test
 * calls the common services, moves the virtual clock and reads the widgets by name. Tests that
 * loop over cases share one client, so they reset what the previous case left behind. The tests
 * without the fixture cover the loading label, the email check and a start that fails on a broken
 * layout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/model/ExtentionMethods.h"
#include "client/core/ui/common/EmailAddress.h"
#include "client/core/ui/common/LoadingLabel.h"
#include "tests/client/core/ui/common/GeneralFunctionFixture.h"

namespace tarvolo {
namespace {

using std::chrono::milliseconds;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GeneralFunctionViewsTest : public testing::GeneralFunctionFixture {
 protected:
  float ToastAlpha() const { return Widget<runtime::FadeGroup>("toastView").alpha(); }
  // The press and the release fall between two frames; callers advance a frame before checking the
  // outcome.
  void ReleaseBackKey() {
    runtime.input().KeyDown(runtime::Key::Back);
    runtime.input().KeyUp(runtime::Key::Back);
  }
};

TEST_F(GeneralFunctionViewsTest, TheLoadingViewDoesNotNest) {
  general->setLoadingView(true);
  // The view is a switch, not a counter: one false undoes two trues, and the repeated true adds no
  // log line.
  general->setLoadingView(true);
  general->setLoadingView(false);
  EXPECT_FALSE(LoadingOn());
  EXPECT_THAT(LinesAfter("Big Loading "), ElementsAre("True", "False"));
}

TEST_F(GeneralFunctionViewsTest, TheFixedTimeLoadingViewEndsOnItsOwn) {
  general->SetFixTimeLoadingView(2s);
  // Checked 0.1 s before the end and again at the end, so the full two seconds are covered.
  AdvanceSeconds(1.9);
  EXPECT_TRUE(LoadingOn());
  AdvanceSeconds(0.1);
  EXPECT_FALSE(LoadingOn());
}

TEST_F(GeneralFunctionViewsTest, AToastIsWrappedAndFadesInRealTime) {
  runtime.clock().SetTimeScale(0.0);  // game time stands still; the toast does not
  // Three words of 30 letters and two spaces make 92 characters, more than the 60 allowed on a
  // line, so the text has to wrap.
  const std::string message(30, 'a');
  general->showToast(message + " " + message + " " + message, 2s);
  EXPECT_EQ(Widget<runtime::Text>("toastText").text, ExtentionMethods::WrapText(message + " " + message + " " + message, 60));
  EXPECT_THAT(Widget<runtime::Text>("toastText").text, HasSubstr("\n"));
  EXPECT_THAT(LinesAfter("Toast : "), ElementsAre(Widget<runtime::Text>("toastText").text));
  // The toast fades in for 300 ms, stays for the 2000 ms asked for and fades out for 300 ms. Thus
  // it is still full at 2300 ms, half gone at 2450 ms and gone at 2600 ms.
  runtime.Advance(milliseconds(300));
  EXPECT_FLOAT_EQ(ToastAlpha(), 1.0F);
  runtime.Advance(milliseconds(2000));
  EXPECT_FLOAT_EQ(ToastAlpha(), 1.0F);
  runtime.Advance(milliseconds(150));
  EXPECT_NEAR(ToastAlpha(), 0.5F, 0.01F);
  runtime.Advance(milliseconds(150));
  EXPECT_FLOAT_EQ(ToastAlpha(), 0.0F);
}

TEST_F(GeneralFunctionViewsTest, ANewToastReplacesTheOneShowing) {
  general->showToast("first", 2500ms);
  AdvanceSeconds(1.0);
  general->showToast("second", 2500ms);
  EXPECT_EQ(Toasts().back(), "second");
  AdvanceSeconds(2.0);  // the first toast would be fading out by now
  EXPECT_FLOAT_EQ(ToastAlpha(), 1.0F);
  // The second toast is now 3.2 s old, past its 0.3 + 2.5 + 0.3 = 3.1 s.
  AdvanceSeconds(1.2);
  EXPECT_FLOAT_EQ(ToastAlpha(), 0.0F);
}

TEST_F(GeneralFunctionViewsTest, TheNoticeButtonQuitsByDefaultOrRunsItsAction) {
  general->SetNoticeMessage("Blocked");
  EXPECT_TRUE(View("noticePopupGo").ActiveSelf());
  EXPECT_EQ(Widget<runtime::Text>("NoticeText").text, "Blocked");
  EXPECT_EQ(Widget<runtime::Text>("QuitBtnText").text, "Quit");
  Widget<runtime::Button>("QuitBtn").Click();
  EXPECT_EQ(quits, 1);

  int contacted = 0;
  // The second call replaces both the caption and the action. Had the default action stayed
  // attached, the click would also raise `quits` to 2.
  general->SetNoticeMessage("Blocked", "Contact us", [&] { ++contacted; });
  EXPECT_EQ(Widget<runtime::Text>("QuitBtnText").text, "Contact us");
  Widget<runtime::Button>("QuitBtn").Click();
  EXPECT_EQ(contacted, 1);
  EXPECT_EQ(quits, 1) << "the previous action is cleared";
  EXPECT_TRUE(View("noticePopupGo").ActiveSelf()) << "the button does not hide the notice";
  general->SetOffNoticeMessage();
  EXPECT_FALSE(View("noticePopupGo").ActiveSelf());
}

TEST_F(GeneralFunctionViewsTest, TheMaintenanceViewShowsItsMessage) {
  general->ShowMaitainceView("Back at 6");
  EXPECT_TRUE(View("maintenanceView").ActiveSelf());
  EXPECT_EQ(Widget<runtime::Text>("maitanceViewMessgaeText").text, "Back at 6");
}

TEST_F(GeneralFunctionViewsTest, TwoBackKeyReleasesWithinASecondQuit) {
  struct Case {
    double gap;
    int quits;
    int hints;
  };
  // With a gap of 0.8 s the first release gives the hint and the second quits. With 1.2 s the
  // second counts as a first one again, so there are two hints and no quit.
  for (const Case& c : {Case{0.8, 1, 1}, Case{1.2, 0, 2}}) {
    SCOPED_TRACE(c.gap);
    // `quits` refers to the fake platform's own counter, so this resets it for the next case.
    quits = 0;
    log.lines.clear();
    AdvanceSeconds(2.0);  // the previous case's releases are too long ago to count
    ReleaseBackKey();
    AdvanceSeconds(c.gap);
    ReleaseBackKey();
    runtime.Advance(runtime::kFrameInterval);
    EXPECT_EQ(quits, c.quits);
    EXPECT_EQ(Toasts(), std::vector<std::string>(c.hints, "Press again to exit game"));
  }
}

TEST_F(GeneralFunctionViewsTest, TheNetworkErrorViewFollowsReachabilityAndTheSocketError) {
  device.reachability = Reachability::Unreachable;
  runtime.Advance(runtime::kFrameInterval);
  EXPECT_TRUE(View("networkError").ActiveSelf());
  EXPECT_TRUE(general->isNoNetwork());
  device.reachability = Reachability::Reachable;
  runtime.Advance(runtime::kFrameInterval);
  EXPECT_FALSE(View("networkError").ActiveSelf());
  // The network is reachable again by now, so the socket error alone must bring the view back.
  // Each change shows after one frame.
  manager().socketError = true;
  runtime.Advance(runtime::kFrameInterval);
  EXPECT_TRUE(View("networkError").ActiveSelf());
  EXPECT_TRUE(general->isNoNetwork());
}

TEST_F(GeneralFunctionViewsTest, ScenesLoadBehindTheLoadingViewWithAudioPaused) {
  general->LoadSceneWithLoadingScreen("HomeScene", 1s);
  EXPECT_TRUE(LoadingOn());
  EXPECT_THAT(audio.pauses, ElementsAre(true));
  // At 0.5 s the new scene is already active behind the loading view; by 1.5 s the view is off and
  // the audio has been resumed.
  AdvanceSeconds(0.5);
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
  EXPECT_TRUE(LoadingOn());
  AdvanceSeconds(1.0);
  EXPECT_FALSE(LoadingOn());
  EXPECT_THAT(audio.pauses, ElementsAre(true, false));

  // Unlike the load above, this one and LoadHomeScene change the scene without the clock moving.
  general->LoadSceneByName("LoginScene");
  EXPECT_EQ(scenes.ActiveSceneName(), "LoginScene");
  general->LoadHomeScene();
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
  EXPECT_THAT(log.lines, ::testing::IsSupersetOf({"Load LoginScene Scene", "Load Home Scene"}));
  EXPECT_TRUE(runtime.stage().Find("CommonViews/toastView")) << "the views survive scene changes";
}

TEST_F(GeneralFunctionViewsTest, TheUpdatePopupFollowsTheVersions) {
  struct Case {
    std::string installed;
    bool shown;
    bool closable;
    std::string message;
  };
  PlatformInfo& android = data().LatestAppVersion.Android;
  // An installed version below 1.1 must update, so its popup cannot be closed. From there up to
  // 1.2 the update is optional and shows the other message. At 1.2 no popup appears.
  android = PlatformInfo{"1.2", "1.1", "Update now", "New version", "https://store.example/app"};
  for (const Case& c : {Case{"1.0.5", true, false, "Update now"}, Case{"1.1.5", true, true, "New version"},
                        Case{"1.2", false, false, ""}}) {
    SCOPED_TRACE(c.installed);
    device.appVersion = c.installed;
    // The popup and its text are cleared for each case; otherwise the 1.2 case would find those of
    // the case before.
    View("updatePopup").SetActive(false);
    Widget<runtime::Text>("updateMessageText").text.clear();
    general->SetUpdatePopup();
    EXPECT_EQ(View("updatePopup").ActiveSelf(), c.shown);
    EXPECT_EQ(Widget<runtime::Text>("updateMessageText").text, c.message);
    if (c.shown) {
      EXPECT_EQ(View("updateCloseBtn").ActiveSelf(), c.closable);
    }
  }
  // Back to a version with an optional update, since the close button clicked below is shown only
  // then.
  device.appVersion = "1.1.5";
  general->SetUpdatePopup();
  Widget<runtime::Button>("updateBtn").Click();
  EXPECT_THAT(urls.opened, ElementsAre("https://store.example/app"));
  Widget<runtime::Button>("updateCloseBtn").Click();
  EXPECT_FALSE(View("updatePopup").ActiveSelf());
}

TEST_F(GeneralFunctionViewsTest, PolicyLinksAndTheClickSound) {
  general->OnPrivacyPolicy();
  general->OnTearmAndCondition();
  EXPECT_THAT(urls.opened,
              ElementsAre("https://operator.example/privacy-policy/", "https://operator.example/terms-conditions/"));
  general->playBtnClick();
  // With effects off the second click plays nothing, which leaves one shot in the list.
  manager().isSfxEffects(false);
  general->playBtnClick();
  EXPECT_THAT(audio.oneShots, ElementsAre(FakeAudio::OneShot{"btnClickClip", 1.0F}));
}

TEST(LoadingLabelTest, CountsDotsAndStartsOverAfterThree) {
  runtime::Node row("row");
  row.AddComponent<runtime::Text>();
  auto& label = row.AddComponent<LoadingLabel>();
  std::vector<std::string> shown;
  // The text starts empty and gains a dot on each of the first three steps. The fourth starts over
  // with "Loading...", the fifth and sixth add a dot each, and the seventh starts over again.
  for (int i = 0; i < 7; ++i) shown.push_back(label.Step());
  EXPECT_THAT(shown, ElementsAre(".", "..", "...", "Loading...", "Loading....", "Loading.....", "Loading..."));
  EXPECT_EQ(row.GetComponent<runtime::Text>()->text, "Loading...");
}

TEST(EmailAddressTest, MatchesTheWholeAddress) {
  // A dotted number is accepted as a host, as are dots, dashes and underscores in the places
  // shown.
  for (const char* valid :
       {"ab@example.com", "first.last@mail-host.in", "a@xy.co", "user_1@sub.domain.org", "me@127.0.0.1"}) {
    EXPECT_TRUE(IsValidEmailAddress(valid)) << valid;
  }
  // The last part of the host is refused with one letter and with five. The final entry begins
  // with a good address, so a search that stopped at the first match would wrongly accept it.
  for (const char* invalid :
       {"", "plain", "a@b", "a@xy.c", "a@xy.abcde", "a b@xy.com", "@xy.com", "a@@xy.com", "ab@example.com trailing"}) {
    EXPECT_FALSE(IsValidEmailAddress(invalid)) << invalid;
  }
}

TEST(BrokenCommonViewsTest, AMissingWidgetStopsTheStartWithItsNameInTheLog) {
  testing::LogCapture log;
  testing::FakePlatform platform;
  std::string views = testing::ShippedCommonViews();
  // The quotes are part of the nine characters searched for, so "QuitBtnText" is not hit. If the
  // name were not in the layout, replace would throw std::out_of_range and the test would fail
  // rather than pass unnoticed.
  views.replace(views.find("\"QuitBtn\""), 9, "\"QuitButton\"");
  // The broken layout has to be in place before the core starts, as the start is what looks for
  // the widgets.
  platform.layouts.Set("CommonViews", views);
  const ClientStart started = testing::StartTestCore(platform, log);
  EXPECT_EQ(started.core, nullptr);
  EXPECT_FALSE(started.errors.empty());
  // A failed start must leave no global instance behind, neither of the core nor of the common
  // services.
  EXPECT_EQ(ClientCore::Current(), nullptr);
  EXPECT_EQ(GeneralFunction::Instance(), nullptr);
  EXPECT_THAT(log.lines, ::testing::Contains(HasSubstr("missing button 'QuitBtn'")));
}

}  // namespace
}  // namespace tarvolo
