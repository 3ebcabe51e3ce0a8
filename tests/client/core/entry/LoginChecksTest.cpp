/*
 * Checks the small decisions of the login screen as plain functions, without a scene or a server:
 * whether the form may be sent, which part of a code is submitted, what a new account is called,
 * and whether an update is needed. Several of them return an empty optional as their answer for
 * "nothing to report" or "not usable", so the meaning of nullopt differs between tests.
 * DecideUpdate builds on the version order that the AppVersion test pins down.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/core/entry/AppVersion.h"
#include "client/core/entry/LoginValidation.h"
#include "client/core/entry/SignUpNames.h"
#include "client/core/entry/UpdateCheck.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo {
namespace {

// No toast means the form may be sent. Just the field of the chosen login type counts: with
// EmailOtp a valid mobile number does not make up for a missing address. Nine digits are refused
// and ten accepted.
TEST(LoginValidation, TheFormNamesWhatIsMissingOrWrong) {
  struct Case {
    LoginType type;
    std::string mobile;
    std::string email;
    std::optional<std::string_view> toast;
  };
  const std::vector<Case> cases = {
      {LoginType::MobileOtp, "", "", LoginTexts::kEnterMobile},
      {LoginType::MobileOtp, "987654321", "", LoginTexts::kInvalidMobile},
      {LoginType::MobileOtp, "9876543210", "", std::nullopt},
      {LoginType::EmailOtp, "9876543210", "", LoginTexts::kEnterEmail},
      {LoginType::EmailOtp, "", "player@", LoginTexts::kInvalidEmail},
      {LoginType::EmailOtp, "", "player@example.com", std::nullopt},
      {LoginType::Guest, "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mobile + " / " + c.email);
    EXPECT_EQ(CheckFiledValidationEmailNumber(c.type, c.mobile, c.email), c.toast);
  }
  // The table compares against the constants themselves, so this line is what fixes the wording in
  // this test.
  EXPECT_EQ(LoginTexts::kEnterEmail, "Please enter email number.");
}

TEST(LoginValidation, ACodeIsSentAsItsFirstSixCharactersAndNeverShorter) {
  EXPECT_EQ(SubmittedOtp("12345"), std::nullopt);
  EXPECT_EQ(SubmittedOtp(""), std::nullopt);
  EXPECT_EQ(SubmittedOtp("123456"), "123456");
  EXPECT_EQ(SubmittedOtp("12345678"), "123456");
}

TEST(SignUpNames, APrefixByLoginTypeAndASixDigitNumber) {
  std::vector<std::pair<int, int>> ranges;
  // Records the range asked for and returns a fixed number, so the names can be compared exactly.
  // The upper bound is exclusive: 999998 is the highest number that can be drawn.
  const RandomRange draw = [&](int from, int toExclusive) {
    ranges.emplace_back(from, toExclusive);
    return 402113;
  };
  EXPECT_EQ(GeneratedUserName(LoginType::Guest, draw), "Guest402113");
  EXPECT_EQ(GeneratedUserName(LoginType::MobileOtp, draw), "PlayerM402113");
  EXPECT_EQ(GeneratedUserName(LoginType::EmailOtp, draw), "PlayerE402113");
  EXPECT_EQ(GeneratedUserName(static_cast<LoginType>(7), draw), std::nullopt);
  // Three entries for four calls: the unknown login type is turned away before a number is drawn.
  EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>(3, {111111, 999999})));
}

TEST(AppVersion, ComponentsCompareAsNumbers) {
  // Dereferences the result without a check, so it may be used just with texts that parse.
  const auto v = [](std::string_view text) { return *AppVersion::Parse(text); };
  EXPECT_GT(v("1.10"), v("1.9"));
  EXPECT_LT(v("1.0.5"), v("1.1"));
  // A missing part counts as zero, and leading zeros do not matter in the next line.
  EXPECT_EQ(v("1.1"), v("1.1.0"));
  EXPECT_EQ(v("01.002"), v("1.2"));
  EXPECT_GT(v("2.0"), v("1.99.99"));
  EXPECT_LT(v("1.2-beta"), v("1.3"));
  // These parts are too large for a 64-bit integer. The 30 digit number must still beat the
  // shorter run of nines, although it starts with a smaller digit.
  EXPECT_GT(v("1.123456789012345678901234567890"), v("1.99999999999999999999999999999"));
  EXPECT_EQ(AppVersion::Parse("beta"), std::nullopt);
  EXPECT_EQ(AppVersion::Parse(""), std::nullopt);
}

TEST(UpdateCheck, ForcedBelowTheMinimumOptionalBelowTheLatest) {
  testing::LogCapture log;
  PlatformInfo android;
  android.MinimumVersion = "1.1";
  android.LatestVersion = "1.10";
  android.UpdateNeedMessage = "Update required";
  android.UpdateAvailableMessage = "Update available";
  android.UpdateUrl = "https://store.example/tarvolo";

  // 1.0.5 is below the minimum 1.1 and is forced. 1.9 meets the minimum but is below 1.10, so it
  // is optional. 1.10 itself and anything above it need nothing.
  EXPECT_EQ(DecideUpdate("1.0.5", android),
            (UpdateDecision{UpdateDecision::Kind::Forced, "Update required", "https://store.example/tarvolo"}));
  EXPECT_EQ(DecideUpdate("1.9", android).kind, UpdateDecision::Kind::Optional) << "1.9 is older than 1.10";
  EXPECT_EQ(DecideUpdate("1.9", android).message, "Update available");
  EXPECT_EQ(DecideUpdate("1.10", android).kind, UpdateDecision::Kind::None);
  EXPECT_EQ(DecideUpdate("1.11", android).kind, UpdateDecision::Kind::None);
}

TEST(UpdateCheck, AVersionTextWithoutDigitsNeverForcesAnUpdate) {
  testing::LogCapture log;
  PlatformInfo android;
  android.MinimumVersion = "latest";
  android.LatestVersion = "";
  EXPECT_EQ(DecideUpdate("1.0", android).kind, UpdateDecision::Kind::None);
  android.MinimumVersion = "2.0";
  EXPECT_EQ(DecideUpdate("dev", android).kind, UpdateDecision::Kind::None);
  // The two undecidable comparisons leave exactly two log lines between them, so they do not pass
  // silently.
  EXPECT_EQ(log.lines.size(), 2U);
}

}  // namespace
}  // namespace tarvolo
