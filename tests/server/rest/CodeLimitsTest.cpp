// The limits on one-time codes across codes: wrong codes per address and per source address over a window,
// the growing pause between codes, the codes an address gets in an hour, and their survival of a restart.
// Sequences of requests run through the REST service on a manual clock.

#include <gtest/gtest.h>

#include <set>

#include "server/rest/CodeAttemptLimiter.h"
#include "tests/server/rest/RestFixture.h"

namespace tarvolo::server::testing {
namespace {

using namespace std::chrono_literals;

// Small limits that fit together: three wrong tries spend a code, two spent codes reach the 6
// allowed for an address, and three reach the 9 allowed for a source. The pauses grow 30, 60, 120,
// 240 s. Changing one number shifts the waits and messages in the sequences below.
ServerConfig LimitConfig() {
  ServerConfig config = TestConfig(false);
  config.accounts.codeAttempts = 3;
  config.accounts.codeResendSeconds = 30;
  config.accounts.codeResendMaxSeconds = 240;
  config.accounts.codesPerAddressPerHour = 4;
  config.accounts.wrongCodeWindowSeconds = 3600;
  config.accounts.wrongCodesPerAddress = 6;
  config.accounts.wrongCodesPerSource = 9;
  return config;
}

// One step of a sequence: a request for a code, a right or a wrong code, a wait, or a restart of the server.
struct Step {
  enum class Kind { Ask, Right, Wrong, Wait, Restart } kind;
  std::string address;
  std::string source;
  // Used by Wait steps only; the status and message below are checked only for steps that send a
  // request.
  std::chrono::seconds wait{};
  int status = 0;
  std::string message;  // the reply's message; empty when any will do
};

Step Ask(std::string address, std::string source, int status, std::string message = "") {
  return {Step::Kind::Ask, std::move(address), std::move(source), {}, status, std::move(message)};
}
Step Right(std::string address, std::string source, int status, std::string message = "") {
  return {Step::Kind::Right, std::move(address), std::move(source), {}, status, std::move(message)};
}
// The defaults fit a wrong try that leaves the code usable. The third wrong try on a code has to
// pass kSpent, and a locked address or source answers 429 instead.
Step Wrong(std::string address, std::string source, int status = 422,
           std::string message = "Invalid verification code. Please try again.") {
  return {Step::Kind::Wrong, std::move(address), std::move(source), {}, status, std::move(message)};
}
Step Wait(std::chrono::seconds wait) { return {Step::Kind::Wait, {}, {}, wait, 0, {}}; }
Step Restart() { return {Step::Kind::Restart, {}, {}, {}, 0, {}}; }

const std::string kSpent = "Too many wrong attempts. Please request a new verification code.";
// Minutes are rounded up. At 90 s into a window of 3600 s, 3510 s remain, or 58.5 minutes, which
// reads as 59.
const std::string kAddressLocked59 = "Too many wrong verification codes for this mobile number. Please try again in 59 minutes.";
const std::string kSourceLocked =
    "Too many wrong verification codes from your network. Please try again in 59 minutes.";

std::string PauseMessage(int seconds) {
  return "Please wait " + std::to_string(seconds) + " seconds before asking for a new verification code.";
}

// A REST service over a store that can be closed and opened again, as a restart does.
class CodeBench {
 public:
  CodeBench() : config_(LimitConfig()) { Open(); }

  // The service is built on the store, so it goes first. The database file, the outbox, the clock
  // and the registered set stay, which leaves the file as the only carrier of the limiter's
  // counts.
  void Restart() {
    service_.reset();
    store_.reset();
    Open();
  }

  // Sends a request the way a client does, as a percent-encoded form field holding the wrapped
  // payload, and unwraps the reply. A reply that does not unwrap to Json makes std::get throw and
  // fails the test.
  Json Post(const std::string& path, const Json& payload, const std::string& source) {
    const Json envelope = WrapRestPayload(payload, nullptr);
    const HttpRequest request{"POST", "/" + path, {{"apikey", config_.apiKey}},
                              "Data=" + PercentEncode(envelope["Data"].get<std::string>()), source};
    return std::get<Json>(UnwrapRestBody(service_->Handle(request).body, nullptr));
  }

  // Asks for a code: a sign-up code until the address has an account, a sign-in code after.
  Json Ask(const std::string& mobile, const std::string& source) {
    Json payload = Payload(mobile);
    return Post(registered_.count(mobile) ? "auth/login/pre" : "auth/register/pre", payload, source);
  }

  Json Try(const std::string& mobile, const std::string& source, bool right) {
    Json payload = Payload(mobile);
    const std::string sent = outbox_.last[mobile];
    // The wrong code must differ from the one sent, so 111111 takes over in the rare case that
    // 000000 is the real code.
    payload["VerificationCode"] = right ? sent : (sent == "000000" ? "111111" : "000000");
    const bool known = registered_.count(mobile) > 0;
    const Json reply = Post(known ? "auth/login" : "auth/register", payload, source);
    // Only a reply of 200 counts as signed up. From then on Ask and Try use the login paths for
    // this number, so a sequence can go on past its first right code.
    if (reply["StatusCode"] == 200) registered_.insert(mobile);
    return reply;
  }

  // A fixed instant, so that results do not depend on the day the tests run. Wait steps move it
  // forward by hand.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + 500000h;

 private:
  void Open() {
    // The same file name in the same folder each time, so a second call finds what the first store
    // wrote.
    auto opened = ServerStore::Open(folder_.Path() / "codes.db");
    store_ = std::move(std::get<std::unique_ptr<ServerStore>>(opened));
    // The lambda reads the member at each call, so a running service sees every Wait. It holds
    // this pointer, so the bench must not be moved while the service lives.
    service_ = std::make_unique<RestService>(config_, *store_, outbox_, [this] { return now; }, nullptr);
  }

  static Json Payload(const std::string& mobile) {
    return Json{{"LoginType", 1}, {"Mobile", mobile}, {"Name", "PlayerM123456"}, {"ProfileImageType", 0},
                {"ProfileImage", 7}, {"DeviceType", 0}, {"DeviceId", "Pixel 7_abc123"}};
  }

  // Declared before the store, so it is destroyed after it and the folder outlasts the open
  // database.
  TempFolder folder_;
  ServerConfig config_;
  CapturedOutbox outbox_;
  std::unique_ptr<ServerStore> store_;
  std::unique_ptr<RestService> service_;
  std::set<std::string> registered_;
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

const std::string A = "9876543210";
const std::string B = "9123456780";
const std::string C = "9000000001";
const std::string kHome = "203.0.113.7";
const std::string kOffice = "198.51.100.20";

TEST(CodeLimitsTest, SequencesOfCodesWrongTriesAndPauses) {
  // Times add up within a sequence. In the first, two codes are spent at 0 s and 30 s, the lock
  // shows at 90 s, and the wait of 3600 - 90 s ends exactly when the window does. In the second,
  // codes go out at 0, 30, 90 and 210 s; at 450 s the hour has 3150 s left, reported as 53
  // minutes. In the fifth, the seven wrong tries would pass the limit of 6 if the right code
  // between them did not clear the count.
  const std::vector<Sequence> sequences{
      {"a new code after wrong tries waits for the pause, and the wrong tries count across codes",
       {Ask(A, kHome, 200), Wrong(A, kHome), Wrong(A, kHome), Wrong(A, kHome, 422, kSpent),
        Ask(A, kHome, 422, PauseMessage(30)), Wait(30s), Ask(A, kHome, 200), Wrong(A, kHome), Wrong(A, kHome),
        Wrong(A, kHome, 422, kSpent), Wait(60s), Ask(A, kHome, 429, kAddressLocked59),
        Right(A, kHome, 429, kAddressLocked59), Wait(3600s - 90s), Ask(A, kHome, 200), Right(A, kHome, 200)}},
      {"the pause doubles with each code in the hour, and the hour's codes are capped",
       {Ask(A, kHome, 200), Ask(A, kHome, 422, PauseMessage(30)), Wait(30s), Ask(A, kHome, 200), Wait(59s),
        Ask(A, kHome, 422, PauseMessage(1)), Wait(1s), Ask(A, kHome, 200), Wait(119s),
        Ask(A, kHome, 422, PauseMessage(1)), Wait(1s), Ask(A, kHome, 200), Wait(240s),
        Ask(A, kHome, 429,
            "Too many verification codes were sent to this mobile number. Please try again in 53 minutes."),
        Wait(3600s - 450s - 1s), Ask(A, kHome, 429, ""), Wait(1s), Ask(A, kHome, 200), Right(A, kHome, 200)}},
      {"two addresses keep their own counts",
       {Ask(A, kHome, 200), Wrong(A, kHome), Wrong(A, kHome), Wrong(A, kHome, 422, kSpent), Wait(30s),
        Ask(A, kHome, 200), Wrong(A, kHome), Wrong(A, kHome), Wrong(A, kHome, 422, kSpent), Wait(60s),
        Ask(A, kHome, 429, kAddressLocked59), Ask(B, kHome, 200), Wrong(B, kHome), Right(B, kHome, 200),
        Ask(A, kOffice, 429, kAddressLocked59)}},
      {"a source that tried too many wrong codes gets nothing, another source goes on",
       {Ask(A, kHome, 200), Wrong(A, kHome), Wrong(A, kHome), Wrong(A, kHome, 422, kSpent), Wait(30s),
        Ask(A, kHome, 200), Wrong(A, kHome), Wrong(A, kHome), Wrong(A, kHome, 422, kSpent), Ask(B, kHome, 200),
        Wrong(B, kHome), Wrong(B, kHome), Wrong(B, kHome, 422, kSpent), Wait(30s), Ask(C, kHome, 429, kSourceLocked),
        Ask(C, kOffice, 200), Right(C, kOffice, 200), Ask(B, kOffice, 200), Right(B, kOffice, 200)}},
      {"a right code starts the address afresh",
       {Ask(A, kHome, 200), Wrong(A, kHome), Wrong(A, kHome), Right(A, kHome, 200), Ask(A, kHome, 200),
        Wrong(A, kHome), Wrong(A, kHome), Wrong(A, kHome, 422, kSpent), Wait(30s), Ask(A, kHome, 200),
        Wrong(A, kHome), Wrong(A, kHome), Right(A, kHome, 200)}},
      {"the counts and the pause outlive a restart",
       {Ask(A, kHome, 200), Wrong(A, kHome), Wrong(A, kHome), Wrong(A, kHome, 422, kSpent), Wait(30s),
        Ask(A, kHome, 200), Wrong(A, kHome), Wrong(A, kHome), Wrong(A, kHome, 422, kSpent), Wait(60s), Restart(),
        Ask(A, kHome, 429, kAddressLocked59), Ask(B, kOffice, 200), Restart(), Ask(B, kOffice, 422, PauseMessage(30))}},
  };
  for (const auto& sequence : sequences) {
    // A new bench for each sequence brings an empty database and a reset clock, so no counts carry
    // over.
    CodeBench bench;
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& step = sequence.steps[i];
      Json reply;
      switch (step.kind) {
        case Step::Kind::Ask: reply = bench.Ask(step.address, step.source); break;
        case Step::Kind::Right: reply = bench.Try(step.address, step.source, true); break;
        case Step::Kind::Wrong: reply = bench.Try(step.address, step.source, false); break;
        // Continue leaves the switch and goes to the next step, because a wait or a restart has no
        // reply to check.
        case Step::Kind::Wait: bench.now += step.wait; continue;
        case Step::Kind::Restart: bench.Restart(); continue;
      }
      EXPECT_EQ(reply["StatusCode"], step.status) << sequence.name << ", step " << i << ": " << reply.dump();
      if (!step.message.empty()) {
        EXPECT_EQ(reply["Message"], step.message) << sequence.name << ", step " << i;
      }
    }
  }
}

// One client that asks for codes and guesses as fast as the limits let it, from a new source address for every
// guess, for a day of the shipped limits.
TEST(CodeLimitsTest, TheShippedLimitsLetOneAddressTakeFewGuessesADay) {
  const auto loaded = LoadServerConfig(TARVOLO_DEFAULT_SERVER_CONFIG);
  const AccountRules rules = std::get<ServerConfig>(loaded).accounts;
  TempFolder folder;
  auto store = std::move(std::get<std::unique_ptr<ServerStore>>(ServerStore::Open(folder.Path() / "day.db")));
  CodeAttemptLimiter limiter(rules, store->Attempts());

  const StoreTime start = StoreTime{} + 500000h;
  StoreTime now = start;
  int guesses = 0;
  int codes = 0;
  // Reads the running count, so the source changes after each guess: guess 0 ends in 0.0 and guess
  // 260 in 1.10. That keeps the limit per source out of play and leaves the limit per address to
  // do the work.
  const auto source = [&] { return "10.0." + std::to_string(guesses / 250) + "." + std::to_string(guesses % 250); };
  while (now < start + 24h) {
    if (const auto refusal = limiter.MaySendCode(A, source(), now)) {
      // A refusal says how long to wait, and the clock jumps straight there. The minimum of 1 s
      // keeps the loop moving should the wait be zero.
      now += std::max(refusal->wait, 1s);
      continue;
    }
    limiter.CodeSent(A, now);
    ++codes;
    for (int tried = 0; tried < rules.codeAttempts && now < start + 24h; ++tried) {
      // A value here means refusal. The address has reached its limit, so the rest of this code's
      // tries are dropped and the outer loop waits.
      if (limiter.MayCheckCode(A, source(), now)) break;
      limiter.WrongCode(A, source(), now);
      // Counted last, so that the check and the wrong try above come from the same source.
      ++guesses;
    }
  }
  // Windows that open one after another: at most one window's wrong codes in each window of the day, and one more.
  const int windows = 24 * 3600 / rules.wrongCodeWindowSeconds + 1;
  // With a window of 3600 s, for example, this allows for 25 windows, and 6 wrong codes in each
  // would cap the day at 150 guesses.
  EXPECT_LE(guesses, rules.wrongCodesPerAddress * windows);
  EXPECT_GT(guesses, 0);
  // Even odds on a six-digit code take at least 500,000 guesses: more than a day away by far.
  EXPECT_EQ(rules.codeDigits, 6);
  EXPECT_LT(guesses, 500000);
  // Again one more than the 24 hours of the day, since the hourly windows need not line up with
  // its start.
  EXPECT_LE(codes, rules.codesPerAddressPerHour * 25);
}

TEST(CodeLimitsTest, RefusalsSayHowLongToWaitInWholeUnits) {
  // Waits of a minute or more are given in minutes, rounded up so that nobody is told to return
  // too early: 61 s becomes 2 minutes, 60 s is 1 minute in the singular, and 59 s stays in
  // seconds. The second argument names the kind of address and does not appear in the message
  // about the network.
  EXPECT_EQ(RefusalMessage({CodeLimit::CodesPerHour, 61s}, "email"),
            "Too many verification codes were sent to this email. Please try again in 2 minutes.");
  EXPECT_EQ(RefusalMessage({CodeLimit::WrongCodesAtAddress, 60s}, "email"),
            "Too many wrong verification codes for this email. Please try again in 1 minute.");
  EXPECT_EQ(RefusalMessage({CodeLimit::WrongCodesFromSource, 1s}, "email"),
            "Too many wrong verification codes from your network. Please try again in 1 second.");
  EXPECT_EQ(RefusalMessage({CodeLimit::WrongCodesFromSource, 59s}, "email"),
            "Too many wrong verification codes from your network. Please try again in 59 seconds.");
}

}  // namespace
}  // namespace tarvolo::server::testing
