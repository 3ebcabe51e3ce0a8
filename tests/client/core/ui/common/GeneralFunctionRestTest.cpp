/*
 * Drives logout, general REST calls and the contact form against a fake HTTP client. The fixture
 * signs in user 42 on HomeScene, so a completed logout shows as user id -1 on LoginScene. A test
 * starts a call, moves the virtual clock until the request goes out, answers it by hand and then
 * reads the toasts, the loading view and the scene. Requests are decrypted and replies encrypted
 * by the fixture, so expectations are written in plain JSON.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/client/core/ui/common/GeneralFunctionFixture.h"

namespace tarvolo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GeneralFunctionRestTest : public testing::GeneralFunctionFixture {
 protected:
  // The token set here is the one the logout and contact requests are expected to carry.
  GeneralFunctionRestTest() {
    manager().isLogin(true);
    manager().UserId(42);
    manager().AccessToken("secret-token");
    scenes.LoadScene("HomeScene");
  }

  runtime::Button& SubmitButton() const { return Widget<runtime::Button>("contactUsSubmitBtn"); }

  // Logout holds its request back for half a second; this wait leaves the request sent and ready
  // to be answered.
  void StartLogout() {
    general->Logout();
    AdvanceSeconds(0.5);
  }

  // Opens the popup, fills it and submits. The log is cleared just before the click, so Toasts()
  // afterwards holds only what this submission caused.
  void FillContactForm(std::string email, std::string subject, std::string description) {
    general->OpenContactUsPopup();
    AdvanceSeconds(0.5);
    Widget<runtime::InputField>("contactUsEmailInputField").SetText(std::move(email));
    Widget<runtime::InputField>("contactUsSubjectInputField").SetText(std::move(subject));
    Widget<runtime::InputField>("contactUsdescritionInputField").SetText(std::move(description));
    log.lines.clear();
    SubmitButton().Click();
  }
};

TEST_F(GeneralFunctionRestTest, LogoutWaitsHalfASecondThenSendsTheTokenAndDevice) {
  general->Logout();
  EXPECT_TRUE(LoadingOn());
  // 0.49 s and then 0.01 s bracket the half-second wait, so a request sent too early fails the
  // test as well as one sent too late.
  AdvanceSeconds(0.49);
  EXPECT_TRUE(http.calls.empty());
  AdvanceSeconds(0.01);
  ASSERT_EQ(CallsTo("auth/logout"), 1);
  EXPECT_EQ(RequestOf(http.Last()),
            (Json{{"AccessToken", "secret-token"}, {"DeviceId", "TestPhone_0123456789abcdef"}}));
  general->Logout();  // one flow at a time
  AdvanceSeconds(1.0);
  EXPECT_EQ(CallsTo("auth/logout"), 1);
}

// A 401 ends the session just as a 200 does, but with a fixed toast in place of the server's "x".
// A 422 is the one answer that leaves the loading view on. The other failures show a toast and
// keep the user signed in with the socket running.
TEST_F(GeneralFunctionRestTest, LogoutBranches) {
  struct Case {
    std::string name;
    std::function<void(FakeHttp&)> answer;
    std::vector<std::string> toasts;
    bool loggedOut;
    bool loadingOn;
    bool socketStopped;
  };
  const std::vector<Case> cases = {
      {"200", [this](FakeHttp& h) { h.AnswerBody(ReplyBody(200, "Bye")); }, {}, true, false, true},
      {"401",
       [this](FakeHttp& h) { h.AnswerBody(ReplyBody(401, "x")); },
       {"Unauthenticated request"},
       true,
       false,
       true},
      {"422", [this](FakeHttp& h) { h.AnswerBody(ReplyBody(422, "Bad input")); }, {"Bad input"}, false, true, false},
      {"500",
       [this](FakeHttp& h) { h.AnswerBody(ReplyBody(500, "Server down")); },
       {"Server down"},
       false,
       false,
       false},
      {"HTTP error", [](FakeHttp& h) { h.AnswerBody("", 502); }, {"HTTP/1.1 502"}, false, false, false},
      {"network error",
       [](FakeHttp& h) { h.AnswerNetworkError("Cannot resolve host"); },
       {"Please Check Your Internet Connection"},
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 200 and 401 cases end with user id -1 on LoginScene, so both are put back before each
    // case.
    manager().UserId(42);
    scenes.LoadScene("HomeScene");
    StartLogout();
    // Cleared after the logout has started, so the toasts and the "Stop Socket" line checked below
    // come from the answer alone.
    log.lines.clear();
    c.answer(http);
    runtime.Advance(runtime::kFrameInterval);
    EXPECT_EQ(Toasts(), c.toasts);
    EXPECT_EQ(manager().UserId(), c.loggedOut ? -1 : 42);
    EXPECT_EQ(scenes.ActiveSceneName(), c.loggedOut ? "LoginScene" : "HomeScene");
    EXPECT_EQ(LoadingOn(), c.loadingOn);
    EXPECT_EQ(!LinesAfter("Stop Socket").empty(), c.socketStopped);
    // The 422 case leaves the view on; without this the next case would inherit it.
    general->setLoadingView(false);
  }
}

TEST_F(GeneralFunctionRestTest, UnknownErrorIsRetriedAFewTimesAfterGrowingPauses) {
  StartLogout();
  // Each pause is twice the one before, from 0.5 s up to 8 s. Five retries after the first request
  // make the six calls counted at the end.
  const std::vector<double> pauses = {0.5, 1.0, 2.0, 4.0, 8.0};
  for (std::size_t retry = 0; retry < pauses.size(); ++retry) {
    SCOPED_TRACE(retry);
    ASSERT_EQ(http.Pending(), 1U);
    http.AnswerNetworkError("Unknown Error");
    EXPECT_THAT(Toasts(), IsEmpty());
    // Stops 0.02 s short of the pause to show that nothing has been sent yet, then crosses it. For
    // the third retry that is 1.98 s with no request, then 2.0 s with one.
    AdvanceSeconds(pauses[retry] - 0.02);
    EXPECT_EQ(http.Pending(), 0U);
    AdvanceSeconds(0.02);
  }
  ASSERT_EQ(http.Pending(), 1U);
  http.AnswerNetworkError("Unknown Error");
  // Longer than the 16 s that a further doubling would give, so a sixth retry would show up in the
  // count.
  AdvanceSeconds(30.0);
  EXPECT_EQ(CallsTo("auth/logout"), 6);
  // Six failures leave five of these lines, one for each retry, and a single toast once the
  // retries are used up.
  EXPECT_EQ(LinesAfter("Curel Error").size(), 5U);
  EXPECT_THAT(Toasts(), ElementsAre("Please Check Your Internet Connection"));
  EXPECT_FALSE(LoadingOn());
  EXPECT_EQ(manager().UserId(), 42);
}

TEST_F(GeneralFunctionRestTest, EveryCallCarriesTheApiKeyAnd401EndsOnTheLoginScreen) {
  general->CallApi("auth/login", Json{{"LoginType", 1}}, {});
  general->CallApi("users/profile", Json{{"AccessToken", "secret-token"}}, {});
  StartLogout();
  for (const auto& call : http.calls) {
    ASSERT_EQ(call.request.headers.size(), 1U) << call.request.url;
    EXPECT_EQ(call.request.headers[0].name, "APIKEY");
    EXPECT_EQ(call.request.headers[0].value, "0000000000");
  }
  bool succeeded = false;
  http.calls.clear();
  general->CallApi("users/profile", Json::object(),
                   ApiCallOptions{.onSuccess = [&](const ReplyEnvelope&) { succeeded = true; }});
  http.AnswerBody(ReplyBody(401, "Token expired"));
  EXPECT_FALSE(succeeded);
  EXPECT_THAT(Toasts(), ElementsAre("Unauthenticated request"));
  EXPECT_EQ(manager().UserId(), -1);
  EXPECT_FALSE(manager().isLogin());
  EXPECT_EQ(scenes.ActiveSceneName(), "LoginScene");
}

TEST_F(GeneralFunctionRestTest, CallerDeviationsFromTheConvention) {
  std::vector<std::string> seen;
  ApiCallOptions options;
  // Returning true claims the reply: the 404 brings no toast. The 422 returns false, so the usual
  // handling goes on and shows "No account". The end callback runs in both cases.
  options.onStatus = [&](const ReplyEnvelope& reply) {
    seen.push_back("status " + std::to_string(reply.StatusCode));
    return reply.StatusCode == 404;
  };
  options.onEnd = [&] { seen.push_back("end"); };
  // Without this a 422 may leave the loading view on, as the logout case above expects.
  options.hideLoadingOn422 = true;
  options.logMessageOn422 = true;
  for (const int status : {404, 422}) {
    general->setLoadingView(true);
    general->CallApi("auth/login", Json::object(), options);
    http.AnswerBody(ReplyBody(status, "No account"));
  }
  EXPECT_THAT(seen, ElementsAre("status 404", "end", "status 422", "end"));
  EXPECT_THAT(Toasts(), ElementsAre("No account"));
  EXPECT_THAT(LinesAfter("Erro Messag "), ElementsAre("No account"));
  EXPECT_FALSE(LoadingOn());

  runtime::Lifetime screen;
  general->CallApi(
      "auth/login", Json::object(),
      ApiCallOptions{.onSuccess = [&](const ReplyEnvelope&) { seen.push_back("late"); }, .owner = screen.Token()});
  // The owner's lifetime ends between request and answer, so onSuccess is not run and `seen` keeps
  // its four earlier entries.
  screen.End();
  http.AnswerBody(ReplyBody(200));
  EXPECT_EQ(seen.size(), 4U) << "a reply for a screen that has closed is dropped";
}

TEST_F(GeneralFunctionRestTest, ContactFormChecksEachFieldBeforeSending) {
  struct Case {
    std::string email, subject, description, toast;
  };
  // Each case has just one bad field, so the toast names the check that failed. An empty email and
  // a malformed one give different messages.
  for (const Case& c : {Case{"", "Chips", "Lost", "Please enter your email Id."},
                        Case{"not-an-address", "Chips", "Lost", "Please enter valide email id."},
                        Case{"me@example.com", "", "Lost", "Please enter subject."},
                        Case{"me@example.com", "Chips", "", "Please enter description."}}) {
    SCOPED_TRACE(c.toast);
    FillContactForm(c.email, c.subject, c.description);
    EXPECT_THAT(Toasts(), ElementsAre(c.toast));
    EXPECT_TRUE(http.calls.empty());
    EXPECT_TRUE(SubmitButton().interactable());
  }
}

TEST_F(GeneralFunctionRestTest, ContactFormSendsItsFieldsInOrderAndClosesOnSuccess) {
  FillContactForm("me@example.com", "Chips", "Lost my chips");
  EXPECT_TRUE(Widget<LeanPopup>("contactUsPopup").isOpen);
  ASSERT_EQ(CallsTo("contact-us/store"), 1);
  const Json request = RequestOf(http.Last());
  // The dumped text is compared, so the order of the fields counts as well as their values.
  EXPECT_EQ(request.dump(), Json({{"AccessToken", "secret-token"},
                                  {"DeviceId", "TestPhone_0123456789abcdef"},
                                  {"Subject", "Chips"},
                                  {"Email", "me@example.com"},
                                  {"Description", "Lost my chips"}})
                                .dump());
  // The button stays off while a request is open, which keeps a second click from sending the form
  // twice. Either answer turns it on again, but only success closes the popup.
  EXPECT_FALSE(SubmitButton().interactable());
  http.AnswerBody(ReplyBody(500, "Try later"));
  EXPECT_TRUE(SubmitButton().interactable());
  EXPECT_TRUE(Widget<LeanPopup>("contactUsPopup").isOpen);

  // The popup is still open with its text in place, so the form can be sent again without filling
  // it in.
  SubmitButton().Click();
  http.AnswerBody(ReplyBody(200, "Thanks"));
  AdvanceSeconds(0.5);
  EXPECT_THAT(Toasts(), ElementsAre("Try later", "Thanks"));
  EXPECT_FALSE(Widget<LeanPopup>("contactUsPopup").isOpen);
  EXPECT_TRUE(SubmitButton().interactable());
}

}  // namespace
}  // namespace tarvolo
