/*
 * Plays the client against RestService in one process, without a socket. Post wraps and
 * percent-encodes a payload, passes it to Handle with the right API key and unwraps the reply.
 * RegisterMobile builds on it to open an account, whose token SignedIn puts into later payloads.
 * Service and store both read the member now, so adding to it ages codes and tokens without
 * waiting.
 */
#pragma once
// A REST service over a real store in a temporary folder, with a captured outbox, a virtual clock and a
// captured log; requests are posted as the client posts them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/protocol/JsonText.h"
#include "common/text/PercentCoding.h"
#include "common/wire/Envelope.h"
#include "server/rest/RestService.h"
#include "tests/server/store/TempFolder.h"

namespace tarvolo::server::testing {

using Json = nlohmann::ordered_json;

// Keeps the latest code for each address, whatever the login type; a second Send to an address
// replaces the first.
class CapturedOutbox final : public CodeOutbox {
 public:
  void Send(LoginType, std::string_view address, std::string_view code) override {
    last[std::string(address)] = std::string(code);
  }
  std::map<std::string, std::string> last;
};

inline ServerConfig TestConfig(bool encrypted) {
  ServerConfig config;
  config.cipherPassphrase = "test passphrase";
  config.apiKey = "1234567890";
  config.encryptPayloads = encrypted;
  config.accounts.codeLifetimeSeconds = 300;
  config.accounts.codeAttempts = 3;
  // The referral ladder pays 500 for the first friend and 750 for a later one, so three friends
  // earn 2000.
  config.settings = Json::parse(R"({"Freemium":{"MaxGamerLevel":50,"ReferAndEarnBonuses":[{"Name":"1st friend","VCoins":500},)"
                                 R"({"Name":"Every further friend","VCoins":750}]},"AppBannedStates":["Telangana","Assam"]})");
  return config;
}

class RestFixture : public ::testing::Test {
 protected:
  explicit RestFixture(bool encrypted = false) : config(TestConfig(encrypted)) {
    StoreOptions options;
    options.tokenIdleLimit = std::chrono::hours(24) * config.accounts.accessTokenIdleDays;
    // Reads now at each call, so a test that moves it moves the store's clock too.
    options.clock = [this] { return now; };
    auto opened = ServerStore::Open(folder.Path() / "rest.db", options);
    store = std::move(std::get<std::unique_ptr<ServerStore>>(opened));
    service = std::make_unique<RestService>(
        config, *store, outbox, [this] { return now; }, [this](std::string_view line) { log.emplace_back(line); });
    // The client's half of the encryption; in plain mode it stays null, and the wrap and unwrap
    // calls get a null cipher.
    if (encrypted) cipher = std::make_unique<PayloadCipher>(config.cipherPassphrase, PayloadCipher::Iv{});
  }

  HttpRequest Request(std::string path, std::string body) {
    return HttpRequest{"POST", "/" + path, {{"apikey", config.apiKey}}, std::move(body), "127.0.0.1"};
  }

  // Posts the payload and returns the unwrapped reply envelope.
  Json Post(const std::string& path, const Json& payload) {
    const Json envelope = WrapRestPayload(payload, cipher.get());
    return Unwrap(service->Handle(Request(path, "Data=" + PercentEncode(envelope["Data"].get<std::string>()))));
  }

  // A reply that cannot be unwrapped fails the test with its raw body and gives an empty object
  // instead of throwing.
  Json Unwrap(const HttpResponse& response) {
    auto unwrapped = UnwrapRestBody(response.body, cipher.get());
    if (auto* error = std::get_if<EnvelopeError>(&unwrapped)) {
      ADD_FAILURE() << "reply did not unwrap: " << error->text << " in " << response.body;
      return Json::object();
    }
    return std::get<Json>(unwrapped);
  }

  // Carries no identity: the caller adds Mobile, Email or GuestId to suit the type.
  static Json Device(LoginType type) {
    return Json{{"LoginType", static_cast<int>(type)}, {"DeviceType", 0}, {"DeviceId", "Pixel 7_abc123"},
                {"NotificationId", "_NotificationID_"}, {"AppVersion", "0.1.0"}};
  }
  static Json Signup(LoginType type, std::string name) {
    return Json{{"LoginType", static_cast<int>(type)}, {"Name", std::move(name)}, {"ProfileImageType", 0},
                {"ProfileImage", 7}, {"DeviceType", 0}, {"DeviceId", "Pixel 7_abc123"},
                {"NotificationId", "_NotificationID_"}, {"AppVersion", "0.1.0"}};
  }

  // Registers a mobile account through the code flow and returns the register reply's content.
  Json RegisterMobile(const std::string& mobile, const std::string& referralCode = "") {
    Json pre = Signup(LoginType::MobileOtp, "PlayerM123456");
    pre["Mobile"] = mobile;
    if (!referralCode.empty()) pre["ReferralCode"] = referralCode;
    EXPECT_EQ(Post("auth/register/pre", pre)["StatusCode"], 200);
    Json reg = Signup(LoginType::MobileOtp, "PlayerM123456");
    reg["Mobile"] = mobile;
    if (!referralCode.empty()) reg["ReferralCode"] = referralCode;
    // Filled by the pre-registration above, so that request has to come first.
    reg["VerificationCode"] = outbox.last[mobile];
    const Json reply = Post("auth/register", reg);
    EXPECT_EQ(reply["StatusCode"], 200) << reply.dump();
    // Passes the resend pause begun by the code above, so a test can ask for a login code for this
    // mobile at once.
    now += std::chrono::seconds(config.accounts.codeResendSeconds);  // the player comes back later
    return reply["Content"];
  }

  Json SignedIn(const std::string& token, Json fields = Json::object()) {
    Json payload{{"AccessToken", token}, {"DeviceId", "Pixel 7_abc123"}};
    // A field with the same name as one set above wins, because update overwrites.
    payload.update(fields);
    return payload;
  }

  // Members are destroyed in reverse order: the service goes before the store and outbox it uses,
  // and the folder goes last, after the store.
  TempFolder folder;
  ServerConfig config;
  std::unique_ptr<ServerStore> store;
  CapturedOutbox outbox;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + std::chrono::hours(500000);
  std::vector<std::string> log;
  std::unique_ptr<RestService> service;
  std::unique_ptr<PayloadCipher> cipher;
};

}  // namespace tarvolo::server::testing
