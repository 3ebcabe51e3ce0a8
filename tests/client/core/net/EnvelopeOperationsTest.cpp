/*
 * Wraps payloads into "Data" envelopes and unwraps replies, for the socket and the REST path, with
 * the server in use plain or encrypted. The fixture's four helpers forward to core->envelope(), so
 * a call works on whatever configuration the test has put into the core beforehand. The fixture's
 * encryptor plays the peer that reads and writes cipher text. Captured log lines are checked
 * beside the results, because a silent fallback and a logged one are different outcomes.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/core/net/EnvelopeOperations.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

class EnvelopeOperationsTest : public testing::SessionFixture {
 protected:
  // The fixture has already started the core with an encrypted server, so the replacement reaches
  // an envelope that exists by then.
  void UsePlainServer() { core->configuration() = testing::OneServerConfiguration(false); }

  Json EncryptEventSendJson(const Json& obj) const { return core->envelope().EncryptEventSendJson(obj); }
  Json EncryptAPISendJson(const Json& obj) const { return core->envelope().EncryptAPISendJson(obj); }
  Json DecryptEventResponceJson(const Json& obj) const { return core->envelope().DecryptEventResponceJson(obj); }
  Json DecryptAPIResponceJson(const Json& obj) const { return core->envelope().DecryptAPIResponceJson(obj); }

  const Json request = Json::parse(R"({"UserId": 5, "DeviceId": "TestPhone_1", "RoomId": "r-1"})");
};

TEST_F(EnvelopeOperationsTest, APlainServerCarriesJsonTheSocketNestedAndRestAsText) {
  UsePlainServer();
  const Json number = Json{{"UserId", 5}};
  EXPECT_EQ(EncryptEventSendJson(number), Json({{"Data", number}}));
  EXPECT_EQ(EncryptAPISendJson(number), Json({{"Data", R"({"UserId":5})"}}));

  // Unwrapping hands on what "Data" holds, and the JSON text of an object as that object: the channel delivers
  // every member as text.
  EXPECT_EQ(DecryptEventResponceJson(Json{{"Data", request}}), request);
  EXPECT_EQ(DecryptEventResponceJson(Json{{"Data", request.dump()}}), request);
  EXPECT_EQ(DecryptAPIResponceJson(EncryptAPISendJson(request)), request);
  // Unpacking is for text that holds a JSON object. "42" is valid JSON yet stays the text "42" and
  // does not turn into a number, and "{broken" is handed on without a log line.
  for (const Json& data : {Json("plain text"), Json("42"), Json("{broken"), Json(7)}) {
    EXPECT_EQ(DecryptAPIResponceJson(Json{{"Data", data}}), data) << data.dump();
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(EnvelopeOperationsTest, AnEncryptedServerCarriesTheCipherTextOfTheCompactJson) {
  const Json socketEnvelope = EncryptEventSendJson(request);
  const Json restEnvelope = EncryptAPISendJson(request);
  ASSERT_TRUE(socketEnvelope.at("Data").is_string());
  // Two separate encryptions can be equal because the same text under the same key and IV gives
  // the same cipher text. An IV chosen per call would break this line.
  EXPECT_EQ(socketEnvelope, restEnvelope);
  EXPECT_EQ(encryptor.Decrypt(socketEnvelope.at("Data").get<std::string>(), ""), request.dump());

  EXPECT_EQ(DecryptEventResponceJson(socketEnvelope), request);
  EXPECT_EQ(DecryptAPIResponceJson(restEnvelope), request);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(EnvelopeOperationsTest, EachCallReadsTheServerInUseAtThatMoment) {
  auto configuration = testing::OneServerConfiguration(true);
  configuration.serverList.push_back(ServerDetail{"plain", "http://127.0.0.1:1/", "ws://127.0.0.1:1", false});
  core->configuration() = configuration;
  EXPECT_TRUE(EncryptEventSendJson(request).at("Data").is_string());
  // The index is the one thing that changes between the two calls, so an envelope that remembered
  // the first entry's flag would fail the next check.
  core->configuration().currentServerIndex(1);
  EXPECT_TRUE(EncryptEventSendJson(request).at("Data").is_object());
}

TEST_F(EnvelopeOperationsTest, WithoutAUsableServerPayloadsStayEncrypted) {
  // An empty configuration has no current server whose flag could be read, and the envelope then
  // encrypts.
  core->configuration() = ServerManager{};
  EXPECT_TRUE(EncryptEventSendJson(request).at("Data").is_string());
  EXPECT_TRUE(EncryptAPISendJson(request).at("Data").is_string());
}

TEST_F(EnvelopeOperationsTest, AReplyThatDoesNotDecryptBecomesAnObjectWithNoFields) {
  // The IV is the core's own, so the key alone makes the decryption fail.
  const PayloadCipher otherKey("another passphrase", GameManager::IV);
  const std::string foreign = otherKey.Encrypt(R"({"StatusCode":200})");
  EXPECT_EQ(DecryptEventResponceJson(Json{{"Data", foreign}}), Json::object());
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[1], foreign);

  log.lines.clear();
  // An empty text counts as blank cipher text, which gives the default without a log line, unlike
  // the foreign text above.
  EXPECT_EQ(DecryptAPIResponceJson(Json{{"Data", ""}}), Json::object());
  EXPECT_TRUE(log.lines.empty());

  // A decrypted text that is not JSON, or a "Data" that is no text, is a reply with no fields as well.
  EXPECT_EQ(DecryptEventResponceJson(Json{{"Data", encryptor.Encrypt("not json")}}), Json::object());
  EXPECT_EQ(DecryptEventResponceJson(Json{{"Data", 12}}), Json::object());
  // The count runs since the last clear and covers the text that is not JSON and the number
  // together.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(EnvelopeOperationsTest, AnObjectWithoutDataPassesThroughAfterALogLine) {
  const Json reply = Json::parse(R"({"StatusCode": 401, "AccessToken": "secret-token"})");
  EXPECT_EQ(DecryptEventResponceJson(reply), reply);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Data Not Found");

  log.lines.clear();
  EXPECT_EQ(DecryptAPIResponceJson(reply), reply);
  ASSERT_EQ(log.lines.size(), 1u);
  // rfind from position 0 is a prefix test. The REST path logs the reply after the message, where
  // the socket path logs the message alone, and the token's value must not appear in it.
  EXPECT_EQ(log.lines[0].rfind("Data Not Found {\"StatusCode\":401", 0), 0u) << log.lines[0];
  EXPECT_EQ(log.lines[0].find("secret-token"), std::string::npos);
}

}  // namespace
}  // namespace tarvolo
