/*
 * Posts requests to a RestService and checks the status, message and content of its replies, from
 * refused requests through sign-up and login to profiles, settings and the position check. Cases
 * that need broken or raw input call Handle directly; the others go through Post. An account comes
 * from RegisterMobile or a guest registration, and its token goes into later payloads through
 * SignedIn. Tests about codes and idle tokens add to now, the clock shared with the service and
 * its store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/server/rest/RestFixture.h"

namespace tarvolo::server::testing {
namespace {

using namespace std::chrono_literals;

class RestServiceTest : public RestFixture {};

TEST_F(RestServiceTest, RequestsThatAreNotOurClientsAreRefusedBeforeAnyPath) {
  struct Case {
    const char* name;
    HttpRequest request;
    int httpStatus;
  };
  const std::string form = "Data=" + PercentEncode("{}");
  // The wrong key differs in its last digit, and the large body is one byte over maxRequestBytes.
  // The unknown path carries the right key, so its 404 cannot come from the key check.
  std::vector<Case> cases{
      {"GET", {"GET", "/settings", {{"apikey", config.apiKey}}, form, ""}, 405},
      {"no API key", {"POST", "/settings", {}, form, ""}, 403},
      {"wrong API key", {"POST", "/settings", {{"apikey", "1234567891"}}, form, ""}, 403},
      {"unknown path", {"POST", "/users/delete-everything", {{"apikey", config.apiKey}}, form, ""}, 404},
      {"oversize body",
       {"POST", "/settings", {{"apikey", config.apiKey}}, std::string(config.maxRequestBytes + 1, 'a'), ""},
       413},
  };
  for (const auto& c : cases) {
    const HttpResponse response = service->Handle(c.request);
    EXPECT_EQ(response.status, c.httpStatus) << c.name;
    EXPECT_EQ(Unwrap(response)["StatusCode"], c.httpStatus) << c.name;
  }
}

TEST_F(RestServiceTest, BadInputGetsAClearStatusAndMessage) {
  struct Case {
    const char* name;
    std::string path;
    std::string body;
    int statusCode;
    std::string message;
  };
  // The bodies are written by hand because Post builds well-formed ones. JSON cut off after a
  // colon, an escape with one digit, a missing Data field or a hundred nested arrays gets 400;
  // readable JSON with an unacceptable value, such as the nine-digit mobile 987654321, gets 422.
  std::vector<Case> cases{
      {"Data not JSON", "auth/login", "Data=" + PercentEncode("{\"LoginType\":"), 400, "Malformed request"},
      {"Data an array", "auth/login", "Data=" + PercentEncode("[1,2]"), 400, "Malformed request"},
      {"broken escape", "auth/login", "Data=%7", 400, "Malformed request"},
      {"no Data on a signed-in path", "users/profile", "Other=1", 400, "Malformed request"},
      {"LoginType as text", "auth/login/pre", "Data=" + PercentEncode(R"({"LoginType":"1","Mobile":"9876543210"})"), 422,
       "LoginType must be a whole number"},
      {"short mobile", "auth/login/pre", "Data=" + PercentEncode(R"({"LoginType":1,"Mobile":"987654321"})"), 422,
       "Please enter valid mobile number."},
      {"bad e-mail", "auth/login/pre", "Data=" + PercentEncode(R"({"LoginType":2,"Email":"someone.example.com"})"), 422,
       "Please enter valid email."},
      {"guest pre-login", "auth/login/pre", "Data=" + PercentEncode(R"({"LoginType":0,"GuestId":"x"})"), 422,
       "A guest needs no verification code"},
      {"login type out of range", "auth/login", "Data=" + PercentEncode(R"({"LoginType":9})"), 422,
       "LoginType must be a whole number from 0 to 2"},
      {"Lat as text", "geolocation/check-ban", "Data=" + PercentEncode(R"({"Lat":"17.4","Long":78.5})"), 422,
       "Lat must be a number"},
      {"Lat off the globe", "geolocation/check-ban", "Data=" + PercentEncode(R"({"Lat":97.4,"Long":78.5})"), 422,
       "Lat must lie from -90 to 90"},
      {"nesting too deep", "auth/login", "Data=" + PercentEncode(std::string(100, '[') + std::string(100, ']')), 400,
       "Malformed request"},
  };
  for (const auto& c : cases) {
    const Json reply = Unwrap(service->Handle(Request(c.path, c.body)));
    EXPECT_EQ(reply["StatusCode"], c.statusCode) << c.name;
    // rfind with position 0 finds the text at the very start or not at all, so this is a prefix
    // test and a reply may say more.
    EXPECT_EQ(reply["Message"].get<std::string>().rfind(c.message, 0), 0u) << c.name << ": " << reply["Message"];
  }
  EXPECT_FALSE(log.empty());
}

TEST_F(RestServiceTest, AnUnknownMobileRegistersThroughItsCodeAndThenLogsIn) {
  Json pre = Device(LoginType::MobileOtp);
  pre["Mobile"] = "9876543210";
  // This 404 must leave no resend pause behind: RegisterMobile asks for a code for the same mobile
  // at once and needs 200.
  EXPECT_EQ(Post("auth/login/pre", pre)["StatusCode"], 404);

  const Json registered = RegisterMobile("9876543210");
  EXPECT_EQ(registered["Name"], "PlayerM123456");
  EXPECT_EQ(registered["Mobile"], "9876543210");
  EXPECT_EQ(registered["LoginType"], 1);
  EXPECT_EQ(registered["ProfileImage"], 7);
  EXPECT_EQ(registered["VCoins"], config.accounts.newAccountVCoins);
  EXPECT_EQ(registered["DailyRewards"], Json::array());
  const std::string firstToken = registered["AccessToken"];

  EXPECT_EQ(Post("auth/login/pre", pre)["StatusCode"], 200);
  Json login = Device(LoginType::MobileOtp);
  login["Mobile"] = "9876543210";
  login["VerificationCode"] = outbox.last["9876543210"];
  const Json loggedIn = Post("auth/login", login);
  ASSERT_EQ(loggedIn["StatusCode"], 200);
  EXPECT_EQ(loggedIn["Content"]["UserId"], registered["UserId"]);
  const std::string secondToken = loggedIn["Content"]["AccessToken"];

  EXPECT_EQ(Post("users/profile", SignedIn(secondToken))["Content"]["UserId"], registered["UserId"]);
  // Signing in again, here from the same device, has ended the earlier token.
  EXPECT_EQ(Post("users/profile", SignedIn(firstToken))["StatusCode"], 401);
  EXPECT_EQ(Post("auth/login", login)["StatusCode"], 422) << "a code is good for one sign-in";
}

TEST_F(RestServiceTest, AnExistingAccountCannotBeRegisteredAgain) {
  RegisterMobile("9876543210");
  Json pre = Signup(LoginType::MobileOtp, "PlayerM654321");
  pre["Mobile"] = "9876543210";
  EXPECT_EQ(Post("auth/register/pre", pre)["StatusCode"], 422);
}

TEST_F(RestServiceTest, CodesExpireOnTheClock) {
  RegisterMobile("9876543210");
  Json pre = Device(LoginType::MobileOtp);
  pre["Mobile"] = "9876543210";
  Post("auth/login/pre", pre);
  // TestConfig gives a code 300 seconds: at 301 it has expired, while the one requested below is
  // still accepted at 299. The 301 seconds also outlast the resend pause, so that second request
  // is granted.
  now += 301s;
  Json login = Device(LoginType::MobileOtp);
  login["Mobile"] = "9876543210";
  login["VerificationCode"] = outbox.last["9876543210"];
  const Json reply = Post("auth/login", login);
  EXPECT_EQ(reply["StatusCode"], 422);
  EXPECT_EQ(reply["Message"], "The verification code has expired. Please request a new one.");

  Post("auth/login/pre", pre);
  now += 299s;
  login["VerificationCode"] = outbox.last["9876543210"];
  EXPECT_EQ(Post("auth/login", login)["StatusCode"], 200);
}

TEST_F(RestServiceTest, ANewCodeForTheSameAddressWaitsForTheResendPause) {
  RegisterMobile("9876543210");
  Json pre = Device(LoginType::MobileOtp);
  pre["Mobile"] = "9876543210";
  ASSERT_EQ(Post("auth/login/pre", pre)["StatusCode"], 200);
  const std::string first = outbox.last["9876543210"];
  // The pause counts from the code that was sent: 30 seconds are left at first, 1 after 29
  // seconds, none at 30. The refused requests must not restart it, or the last request would be
  // told to wait again.
  EXPECT_EQ(Post("auth/login/pre", pre)["Message"], "Please wait 30 seconds before asking for a new verification code.");
  now += 29s;
  EXPECT_EQ(Post("auth/login/pre", pre)["Message"], "Please wait 1 seconds before asking for a new verification code.");
  EXPECT_EQ(outbox.last["9876543210"], first) << "the refused requests sent nothing";
  now += 1s;
  EXPECT_EQ(Post("auth/login/pre", pre)["StatusCode"], 200);
}

TEST_F(RestServiceTest, WrongCodesAreLimitedAndSpendTheCode) {
  RegisterMobile("9876543210");
  Json pre = Device(LoginType::MobileOtp);
  pre["Mobile"] = "9876543210";
  Post("auth/login/pre", pre);
  const std::string right = outbox.last["9876543210"];
  // The code that was sent could happen to be 000000; 111111 is then the wrong one.
  const std::string wrong = right == "000000" ? "111111" : "000000";
  Json login = Device(LoginType::MobileOtp);
  login["Mobile"] = "9876543210";
  login["VerificationCode"] = wrong;
  EXPECT_EQ(Post("auth/login", login)["Message"], "Invalid verification code. Please try again.");
  EXPECT_EQ(Post("auth/login", login)["Message"], "Invalid verification code. Please try again.");
  // codeAttempts is 3, so the third wrong guess gets a different message and uses up the code. The
  // right code comes too late as a fourth attempt.
  EXPECT_EQ(Post("auth/login", login)["Message"], "Too many wrong attempts. Please request a new verification code.");
  login["VerificationCode"] = right;
  EXPECT_EQ(Post("auth/login", login)["StatusCode"], 422);
}

TEST_F(RestServiceTest, AnEmailAccountIsKeyedByItsAddressInAnyCase) {
  Json pre = Signup(LoginType::EmailOtp, "PlayerE111111");
  pre["Email"] = "Ravi@Example.com";
  ASSERT_EQ(Post("auth/register/pre", pre)["StatusCode"], 200);
  Json reg = Signup(LoginType::EmailOtp, "PlayerE111111");
  reg["Email"] = "ravi@example.com";
  reg["VerificationCode"] = outbox.last["ravi@example.com"];
  const Json reply = Post("auth/register", reg);
  ASSERT_EQ(reply["StatusCode"], 200) << reply.dump();
  EXPECT_EQ(reply["Content"]["Email"], "ravi@example.com");
}

// A guest has no code step, so register is posted without a pre-registration. The same login
// payload gives 404 before it and the new UserId after it, and a second register with that GuestId
// is refused.
TEST_F(RestServiceTest, AGuestsFirstLoginBecomesARegistration) {
  Json login = Device(LoginType::Guest);
  login["GuestId"] = "Pixel 7_abc123";
  EXPECT_EQ(Post("auth/login", login)["StatusCode"], 404);

  Json reg = Signup(LoginType::Guest, "Guest123456");
  reg["GuestId"] = "Pixel 7_abc123";
  const Json registered = Post("auth/register", reg);
  ASSERT_EQ(registered["StatusCode"], 200);
  EXPECT_EQ(registered["Content"]["Name"], "Guest123456");
  EXPECT_EQ(registered["Content"]["LoginType"], 0);

  const Json again = Post("auth/login", login);
  ASSERT_EQ(again["StatusCode"], 200);
  EXPECT_EQ(again["Content"]["UserId"], registered["Content"]["UserId"]);
  EXPECT_EQ(Post("auth/register", reg)["StatusCode"], 422);
}

TEST_F(RestServiceTest, FriendsWhoSignUpWithAReferralCodePayItsOwnerUpTheLadder) {
  const Json referrer = RegisterMobile("1111111111");
  Json pre = Signup(LoginType::MobileOtp, "PlayerM222222");
  pre["Mobile"] = "2222222222";
  pre["ReferralCode"] = "NOSUCHCODE";
  // The refusal must not start the resend pause, because RegisterMobile asks for a code for
  // 2222222222 right after this without the clock moving.
  EXPECT_EQ(Post("auth/register/pre", pre)["Message"], "Invalid referral code.");

  const std::string code = referrer["ReferralCode"];
  const Json friendAccount = RegisterMobile("2222222222", code);
  RegisterMobile("3333333333", code);
  RegisterMobile("4444444444", code);
  const int64_t start = config.accounts.newAccountVCoins;
  // The first friend brings 500 and the next two 750 each, 2000 in all on top of the opening
  // chips. The balance is read from the store, since the referrer's own reply dates from before
  // the friends signed up.
  EXPECT_EQ(store->Chips().Balance(referrer["UserId"], Currency::VCoins), start + 500 + 750 + 750);
  EXPECT_EQ(friendAccount["VCoins"], start);
}

TEST_F(RestServiceTest, SignedInPathsAnswer401WithoutALiveToken) {
  const std::string token = RegisterMobile("9876543210")["AccessToken"];
  const std::vector<std::string> paths{"users/profile", "users/update/profile", "contact-us/store", "auth/logout"};
  // No token, a number in place of text, an unknown token and an empty one. None carries the
  // fields that contact-us/store needs, so 401 rather than 422 shows that the token is checked
  // first.
  const std::vector<Json> callers{Json{{"DeviceId", "d"}}, Json{{"AccessToken", 42}},
                                  Json{{"AccessToken", "not-a-token"}}, Json{{"AccessToken", ""}}};
  for (const auto& path : paths) {
    for (const auto& caller : callers) EXPECT_EQ(Post(path, caller)["StatusCode"], 401) << path << caller.dump();
  }
  int endedUser = 0;
  // endedUser is read right after the logout reply, so the callback has to run while that request
  // is handled.
  service->OnSessionEnded([&](int userId) { endedUser = userId; });
  EXPECT_EQ(Post("auth/logout", SignedIn(token))["StatusCode"], 200);
  EXPECT_NE(endedUser, 0);
  for (const auto& path : paths) EXPECT_EQ(Post(path, SignedIn(token))["StatusCode"], 401) << path;
}

TEST_F(RestServiceTest, ATokenIdleForThirtyDaysAnswers401LikeASignedOutOne) {
  const std::string token = RegisterMobile("9876543210")["AccessToken"];
  for (int use = 0; use < 3; ++use) {
    // RegisterMobile has already moved the clock 30 seconds past the token's creation, so the
    // first use comes 30 days less 30 seconds after it. Three uses reach nearly 90 days, which
    // works because each one starts the 30 days afresh.
    now += 24h * 30 - 1min;
    EXPECT_EQ(Post("users/profile", SignedIn(token))["StatusCode"], 200) << "use " << use << " renews it";
  }
  // Exactly 30 days without use is already too long: the limit itself counts as idle.
  now += 24h * 30;
  const Json reply = Post("users/profile", SignedIn(token));
  EXPECT_EQ(reply["StatusCode"], 401);
  EXPECT_EQ(reply["Message"], "Unauthenticated request");
  EXPECT_EQ(Post("auth/logout", SignedIn(token))["StatusCode"], 401);
}

TEST_F(RestServiceTest, ProfileUpdatesChangeOnlyWhatIsSent) {
  const std::string token = RegisterMobile("9876543210")["AccessToken"];
  Json reply = Post("users/update/profile", SignedIn(token, {{"Name", "  Ravi Kumar "}, {"ProfileImageType", 0},
                                                             {"ProfileImage", 12}}));
  ASSERT_EQ(reply["StatusCode"], 200);
  EXPECT_EQ(reply["Message"], "Profile Updated Successfully");
  EXPECT_EQ(reply["Content"]["Name"], "Ravi Kumar");
  EXPECT_EQ(reply["Content"]["ProfileImage"], 12);

  // With Name left out, the stored one is kept: a missing field means no change, not an empty
  // value.
  reply = Post("users/update/profile", SignedIn(token, {{"IsSelfDeclared", 1}}));
  EXPECT_EQ(reply["Content"]["IsSelfDeclared"], 1);
  EXPECT_EQ(reply["Content"]["Name"], "Ravi Kumar");

  EXPECT_EQ(Post("users/update/profile", SignedIn(token, {{"Name", "Ra"}}))["Message"],
            "Enter valid name. Minimum 3 character needed");
  // The minimum of 3 counts code points, not bytes. This name is three of them at three bytes
  // each; the next is two, and its six bytes would pass a byte count.
  EXPECT_EQ(Post("users/update/profile", SignedIn(token, {{"Name", "रवि"}}))["StatusCode"], 200)
      << "three characters in nine bytes";
  EXPECT_EQ(Post("users/update/profile", SignedIn(token, {{"Name", "रव"}}))["StatusCode"], 422)
      << "two characters in six bytes";
  // Puts the earlier name back, since the three-character one was stored. The last check then
  // shows that the refused updates in between left it alone.
  EXPECT_EQ(Post("users/update/profile", SignedIn(token, {{"Name", "Ravi Kumar"}}))["StatusCode"], 200);
  EXPECT_EQ(Post("users/update/profile", SignedIn(token, {{"ProfileImage", -1}}))["StatusCode"], 422);
  EXPECT_EQ(Post("users/update/profile", SignedIn(token, {{"IsSelfDeclared", "yes"}}))["StatusCode"], 422);
  EXPECT_EQ(Post("users/profile", SignedIn(token))["Content"]["Name"], "Ravi Kumar");
}

TEST_F(RestServiceTest, NamesWithMarkupAreRefusedWhereverANameIsSet) {
  const std::string token = RegisterMobile("9876543210")["AccessToken"];
  // Each name is tried in pre-registration, in guest registration, which needs no code, and in a
  // profile update. One < or > is enough for a refusal, even outside a complete tag, as in
  // Ravi>Kumar.
  for (const std::string name : {"<color=red>Ravi", "Ravi <b>", "Ravi>Kumar", "<sprite=1>"}) {
    Json pre = Signup(LoginType::MobileOtp, name);
    pre["Mobile"] = "1234567890";
    const Json refused = Post("auth/register/pre", pre);
    EXPECT_EQ(refused["StatusCode"], 422) << name;
    EXPECT_EQ(refused["Message"], "A name cannot contain < or >") << name;
    Json reg = Signup(LoginType::Guest, name);
    reg["GuestId"] = "Pixel 7_markup";
    EXPECT_EQ(Post("auth/register", reg)["Message"], "A name cannot contain < or >") << name;
    EXPECT_EQ(Post("users/update/profile", SignedIn(token, {{"Name", name}}))["Message"], "A name cannot contain < or >")
        << name;
  }
  EXPECT_EQ(Post("users/profile", SignedIn(token))["Content"]["Name"], "PlayerM123456");
  EXPECT_EQ(Post("users/update/profile", SignedIn(token, {{"Name", "Ravi & Sons (2)"}}))["StatusCode"], 200);
}

TEST_F(RestServiceTest, NoAccountIsOpenedWhileTheLedgerCannotWrite) {
  // The service refers to the store, so it goes first; the store then lets go of the database
  // before it is opened here by hand.
  service.reset();
  store.reset();
  sqlite3* db = nullptr;  // as on a full disk: the ledger's own probe write fails
  ASSERT_EQ(sqlite3_open((folder.Path() / "rest.db").c_str(), &db), SQLITE_OK);
  // A trigger is saved in the database file, so it still acts after this connection closes and the
  // store opens the file again. It makes inserts into ledger_probe fail while other tables still
  // take writes, so an account could be written if the service did not heed the probe.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER full BEFORE INSERT ON ledger_probe BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  store = std::move(std::get<std::unique_ptr<ServerStore>>(ServerStore::Open(folder.Path() / "rest.db")));
  service = std::make_unique<RestService>(config, *store, outbox, [this] { return now; },
                                          [this](std::string_view line) { log.emplace_back(line); });
  Json reg = Signup(LoginType::Guest, "Guest123456");
  reg["GuestId"] = "Pixel 7_abc123";
  const Json refused = Post("auth/register", reg);
  EXPECT_EQ(refused["StatusCode"], 503);
  EXPECT_EQ(refused["Message"], "Sign-up is paused because chips cannot be recorded just now. Please try again later.");
  Json login = Device(LoginType::Guest);
  login["GuestId"] = "Pixel 7_abc123";
  EXPECT_EQ(Post("auth/login", login)["StatusCode"], 404) << "no account was opened";
}

TEST_F(RestServiceTest, SettingsCarryTheConfiguredContentInAPlainEnvelope) {
  // Goes round Post to see the raw body, since Unwrap would hide whether Data is an object or
  // text.
  const HttpResponse response = service->Handle(Request("settings", "Data=" + PercentEncode("{}")));
  const Json body = Json::parse(response.body);
  ASSERT_TRUE(body["Data"].is_object()) << "a plain client reads the Data value as the reply itself";
  EXPECT_EQ(body["Data"]["StatusCode"], 200);
  // Json keeps keys in insertion order and compares them in that order, so the reply must hold the
  // settings in the configured order too.
  EXPECT_EQ(body["Data"]["Content"], config.settings);
}

TEST_F(RestServiceTest, TheBanCheckNamesTheStateOfThePosition) {
  struct Case {
    const char* city;
    double lat, lon;
    const char* state;
    bool banned;
  };
  // TestConfig bans Telangana and Assam, which gives the two true rows. London lies outside India
  // and gets an empty State and Country, yet still a 200 reply.
  const std::vector<Case> cases{
      {"Hyderabad", 17.385, 78.4867, "Telangana", true}, {"Guwahati", 26.1445, 91.7362, "Assam", true},
      {"Mumbai", 19.076, 72.8777, "Maharashtra", false}, {"Bengaluru", 12.9716, 77.5946, "Karnataka", false},
      {"Chennai", 13.0827, 80.2707, "Tamil Nadu", false}, {"Kochi", 9.9312, 76.2673, "Kerala", false},
      {"New Delhi", 28.6139, 77.209, "Delhi", false},     {"Panaji", 15.4909, 73.8278, "Goa", false},
      {"London", 51.5072, -0.1276, "", false},
  };
  for (const auto& c : cases) {
    const Json reply = Post("geolocation/check-ban", {{"Lat", c.lat}, {"Long", c.lon}});
    ASSERT_EQ(reply["StatusCode"], 200) << c.city;
    EXPECT_EQ(reply["Content"]["State"], c.state) << c.city;
    EXPECT_EQ(reply["Content"]["IsBanned"], c.banned) << c.city;
    EXPECT_EQ(reply["Content"]["Country"], *c.state ? "India" : "") << c.city;
  }
}

TEST_F(RestServiceTest, ContactMessagesNeedEveryField) {
  const std::string token = RegisterMobile("9876543210")["AccessToken"];
  Json message = SignedIn(token, {{"Subject", "Chips"}, {"Email", "ravi@example.com"}, {"Description", "Hello"}});
  EXPECT_EQ(Post("contact-us/store", message)["StatusCode"], 200);
  // The same message was accepted just before, so the missing Subject is the one difference.
  message.erase("Subject");
  EXPECT_EQ(Post("contact-us/store", message)["Message"], "Subject is required");
  EXPECT_EQ(Post("checknetwork", Json::object())["StatusCode"], 200);
}

TEST_F(RestServiceTest, TokensAndCodesNeverReachTheLog) {
  const Json registered = RegisterMobile("9876543210");
  const std::string token = registered["AccessToken"];
  Post("users/profile", SignedIn(token));
  // Searches the lines logged by a sign-up and a signed-in request for the token and for the code
  // sent to each address.
  for (const auto& line : log) {
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    for (const auto& [address, code] : outbox.last) EXPECT_EQ(line.find(code), std::string::npos) << line;
  }
}

class EncryptedRestServiceTest : public RestFixture {
 protected:
  // Passing true sets encryptPayloads before the service is built and gives the client side a
  // cipher from the same passphrase.
  EncryptedRestServiceTest() : RestFixture(true) {}
};

TEST_F(EncryptedRestServiceTest, RequestsAndRepliesTravelAsCipherText) {
  // Built by hand rather than with Post so that the raw reply can be inspected: Data is a string
  // when encrypted and an object when plain.
  const HttpResponse response = service->Handle(
      Request("checknetwork", "Data=" + PercentEncode(WrapRestPayload(Json::object(), cipher.get())["Data"].get<std::string>())));
  const Json body = Json::parse(response.body);
  ASSERT_TRUE(body["Data"].is_string());
  EXPECT_EQ(Unwrap(response)["StatusCode"], 200);

  const Json registered = RegisterMobile("9876543210");
  EXPECT_EQ(Post("users/profile", SignedIn(registered["AccessToken"]))["StatusCode"], 200);

  // Plain JSON is refused although the API key is right; an encrypting service does not fall back
  // to plain requests.
  const Json plain = Unwrap(service->Handle(Request("checknetwork", "Data=" + PercentEncode("{}"))));
  EXPECT_EQ(plain["StatusCode"], 400);
}

}  // namespace
}  // namespace tarvolo::server::testing
