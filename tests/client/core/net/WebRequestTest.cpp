/*
 * Drives WebRequest against a fake HTTP port and checks what is posted, how the reply is unwrapped
 * and which log lines appear. Each test sends a call, plays the server through http_ and then
 * reads the call's state, its reply envelope or the fixture's log. The first server entry's
 * isEncrepted flag decides whether the Data field and the reply are cipher text, so a test that
 * needs the other form sets the flag before it sends. The completion callback collects finished
 * calls in completed_.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/net/ReplyEnvelope.h"
#include "client/core/net/WebRequest.h"
#include "client/core/platform/FakeHttp.h"
#include "client/core/runtime/Runtime.h"
#include "common/wire/Envelope.h"
#include "tests/client/core/net/ServerSide.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

using std::chrono::milliseconds;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class WebRequestTest : public testing::SessionFixture {
 protected:
  // Completed_ takes raw pointers, which the tests compare by address. A test that does so keeps
  // the returned pointer, so the address still belongs to its own call.
  std::shared_ptr<WebRequest> Send(std::string path, const Json& request) {
    auto call = WebRequest::Create(RestChannel{http_, runtime_.clock(), core->configuration(), core->envelope()},
                                   std::move(path), request);
    call->Send([this](WebRequest& done) { completed_.push_back(&done); });
    return call;
  }

  void SwitchLogs(bool on) {
    ServerManager& configuration = core->configuration();
    configuration.logSendData = configuration.logResponceData = configuration.logStateData = on;
  }

  // Wraps the reply with the fixture's own cipher, so the call can decrypt it. It suits a server
  // entry whose isEncrepted is on.
  std::string EncryptedBody(const Json& reply) { return WrapRestPayload(reply, &encryptor.Cipher()).dump(); }

  runtime::Runtime runtime_;
  FakeHttp http_;
  // Finished calls in the order they end. Matching it against one element also proves that the
  // callback ran exactly once.
  std::vector<WebRequest*> completed_;
};

const Json kLogout = {{"AccessToken", "secret-token"}, {"DeviceId", "TestPhone_1"}};

TEST_F(WebRequestTest, PostsTheFormFieldDataToTheBaseAddressWithTheApiKey) {
  // Both passes use the same server entry and change its flag in between, so the flag has to be
  // read anew for each call.
  for (const bool encrypted : {false, true}) {
    SCOPED_TRACE(encrypted ? "encrypted" : "plain");
    core->configuration().serverList[0].isEncrepted = encrypted;
    Send("auth/logout", kLogout);
    const HttpPost& post = http_.Last();
    EXPECT_EQ(post.url, "http://127.0.0.1:7450/auth/logout");
    EXPECT_EQ(post.contentType, "application/x-www-form-urlencoded");
    ASSERT_EQ(post.headers.size(), 1U);
    EXPECT_EQ(post.headers[0].name, "APIKEY");
    EXPECT_EQ(post.headers[0].value, "0000000000");
    const std::string data = testing::FormField(post.body, "Data");
    if (encrypted) {
      // The cipher text is decrypted before the comparison, so the test depends on the content and
      // not on the encrypted bytes.
      EXPECT_EQ(encryptor.Decrypt(data, "not decrypted"), kLogout.dump());
    } else {
      EXPECT_EQ(data, kLogout.dump());
    }
  }
}

TEST_F(WebRequestTest, EachCallUsesTheServerEntrySelectedAtItsStart) {
  core->configuration().serverList.push_back(
      ServerDetail{"other", "http://127.0.0.1:7451/api/", "ws://127.0.0.1:7451", false});
  Send("settings", Json::object());
  // Neither call has been answered yet, so the first one is still pending while the selection
  // changes.
  core->configuration().currentServerIndex(1);
  Send("settings", Json::object());
  EXPECT_EQ(http_.calls[0].request.url, "http://127.0.0.1:7450/settings");
  EXPECT_EQ(http_.calls[1].request.url, "http://127.0.0.1:7451/api/settings");
  EXPECT_EQ(testing::FormField(http_.calls[1].request.body, "Data"), "{}");
}

TEST_F(WebRequestTest, FormValuesEscapeEveryReservedByte) {
  // The field name and its "=" stay raw, while an "=" inside the value becomes %3D. A space
  // becomes %20 and not "+", the two UTF-8 bytes C3 A9 are escaped one by one, and "~" passes
  // unchanged.
  EXPECT_EQ(FormUrlEncode("Data", "a+b/c=d e&\xC3\xA9~"), "Data=a%2Bb%2Fc%3Dd%20e%26%C3%A9~");
}

TEST_F(WebRequestTest, UnwrapsTheReplyAndReportsPassThroughState) {
  auto call = Send("users/profile", kLogout);
  EXPECT_FALSE(call->isDone());
  EXPECT_EQ(call->uploadProgress(), 0.0F);
  http_.AnswerBody(EncryptedBody({{"StatusCode", 200}, {"Message", "ok"}, {"Content", {{"UserId", 4}}}}));
  ASSERT_THAT(completed_, ElementsAre(call.get()));
  EXPECT_TRUE(call->isDone());
  EXPECT_EQ(call->downloadProgress(), 1.0F);
  EXPECT_EQ(call->responseCode(), 200);
  const ReplyEnvelope reply = ReplyEnvelope::Read(call->responseJson());
  EXPECT_EQ(reply.StatusCode, 200);
  EXPECT_EQ(reply.Message, "ok");
  EXPECT_EQ(reply.Content, (Json{{"UserId", 4}}));
}

TEST_F(WebRequestTest, BodiesThatGiveNoEnvelopeReadAsStatusZero) {
  // The flag is the server's encryption setting. The first body fails as JSON, the second is JSON
  // whose Data cannot be decrypted, and the third fails as JSON on a plain server.
  const std::vector<std::pair<bool, std::string>> cases = {
      {true, "<html>502 Bad Gateway</html>"},
      {true, R"({"Data":"not cipher text"})"},
      {false, "not json"},
  };
  for (const auto& [encrypted, body] : cases) {
    SCOPED_TRACE(body);
    core->configuration().serverList[0].isEncrepted = encrypted;
    auto call = Send("settings", Json::object());
    http_.AnswerBody(body);
    const ReplyEnvelope reply = ReplyEnvelope::Read(call->responseJson());
    EXPECT_EQ(reply.StatusCode, 0);
    EXPECT_EQ(reply.Message, "Message Not Found");
    // The raw body stays readable even though no envelope could be made from it.
    EXPECT_EQ(call->responseText(), body);
  }
}

TEST_F(WebRequestTest, WithEveryLogSwitchOffOnlyTheConstructionLineIsWritten) {
  SwitchLogs(false);
  Send("auth/logout", kLogout);
  http_.AnswerBody(EncryptedBody({{"StatusCode", 200}}));
  Send("auth/logout", kLogout);
  http_.AnswerNetworkError("Cannot resolve host");
  // One call succeeds and one fails, yet each leaves just the line written when it is created.
  // That line does not depend on the three switches, and its values are masked.
  EXPECT_THAT(log.lines, ElementsAre(R"(API Send Data : {"AccessToken":"********","DeviceId":"********"})",
                                     R"(API Send Data : {"AccessToken":"********","DeviceId":"********"})"));
}

TEST_F(WebRequestTest, LogsTheExchangeWithSecretsMasked) {
  const Json request = {{"AccessToken", "secret-token"}, {"VerificationCode", "123456"}};
  auto call = Send("auth/login", request);
  // The clock moves between sending and answering, so the state line must report 250 ms as "Time :
  // 0.25".
  runtime_.Advance(milliseconds(250));
  http_.AnswerBody(EncryptedBody({{"StatusCode", 200}, {"Content", {{"AccessToken", "new-secret"}}}}));
  // The four lines are, in order, the construction, the sent request, the state with time and
  // sizes, and the received data.
  ASSERT_EQ(log.lines.size(), 4U);
  EXPECT_THAT(log.lines[1], HasSubstr("API : auth/login\nURL : http://127.0.0.1:7450/auth/login\nSend Request Data : "
                                      "{\"Data\":\""));
  EXPECT_THAT(log.lines[1],
              HasSubstr("\n Decrepted Send Data {\"AccessToken\":\"********\",\"VerificationCode\":\"********\"}"));
  EXPECT_THAT(log.lines[2], ::testing::MatchesRegex("API : auth/login\nTime : 0.25\nUpload Size : [0-9.]+ KB\n"
                                                    "Download Size : [0-9.]+ KB"));
  // StatusCode comes before Content, as in the reply, so masking must keep the order of the keys.
  EXPECT_EQ(log.lines[3],
            "API : auth/login\n Decrepted Recived Data "
            R"({"StatusCode":200,"Content":{"AccessToken":"********"}})");

  log.lines.clear();
  core->configuration().serverList[0].isEncrepted = false;
  Send("auth/login", request);
  // On a plain server Data is a string that itself holds JSON. Masking has to reach the token
  // inside that nested, escaped text and escape the result again.
  http_.AnswerBody(R"({"Data":"{\"Content\":{\"AccessToken\":\"new-secret\"}}"})");
  EXPECT_EQ(log.lines[1],
            "API : auth/login\nURL : http://127.0.0.1:7450/auth/login\nSend Request Data : "
            R"({"Data":"{\"AccessToken\":\"********\",\"VerificationCode\":\"********\"}"})");
  EXPECT_EQ(log.lines.back(),
            "API : auth/login\n Recived Data : "
            R"({"Data":"{\"Content\":{\"AccessToken\":\"********\"}}"})");

  log.lines.clear();
  Send("auth/login", request);
  http_.AnswerNetworkError("Unknown Error");
  // The clock did not move, so the time is 0. A failed call logs no sizes, and an error line takes
  // the place of the received data.
  EXPECT_THAT(log.lines,
              ElementsAre(HasSubstr("API Send Data"), HasSubstr("Send Request Data"), "API : auth/login\nTime : 0",
                          "API : auth/login\nIs Network : True\nIs HTTP Error : False\nError : Unknown Error"));
  for (const std::string& line : log.lines) {
    EXPECT_THAT(line, Not(HasSubstr("secret"))) << line;
    EXPECT_THAT(line, Not(HasSubstr("123456"))) << line;
  }
}

TEST_F(WebRequestTest, WithoutAServerTheCallEndsAsANetworkError) {
  // Index 3 selects no entry. The call ends inside Send, without a post, so the completion
  // callback runs before the caller gets the returned pointer.
  core->configuration().currentServerIndex(3);
  auto call = Send("settings", Json::object());
  EXPECT_TRUE(http_.calls.empty());
  ASSERT_THAT(completed_, ElementsAre(call.get()));
  EXPECT_TRUE(call->isNetworkError());
}

}  // namespace
}  // namespace tarvolo
