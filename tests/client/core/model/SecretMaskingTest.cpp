/*
 * Checks that secrets are hidden before JSON or free text is logged. Masking goes by member name,
 * at any depth, and leaves the other members and their order as they were.
 */
#include "client/core/model/SecretMasking.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

TEST(SecretMaskingTest, MasksSecretMembersAtAnyDepthAndLeavesTheRest) {
  // The last list element is the plain text "AccessToken". It is a value and not a member name, so
  // it stays, while the numeric code becomes a text mask.
  const auto request = nlohmann::ordered_json::parse(
      R"({"UserId":5,"AccessToken":"tok-123","Nested":{"VerificationCode":4321,"Keep":"x"},
          "List":[{"AccessToken":"a"},"AccessToken"]})");

  EXPECT_EQ(MaskSecrets(request).dump(),
            R"({"UserId":5,"AccessToken":"********","Nested":{"VerificationCode":"********","Keep":"x"},)"
            R"("List":[{"AccessToken":"********"},"AccessToken"]})");
}

TEST(SecretMaskingTest, TheDeviceIdThatSignsAGuestInIsMaskedToo) {
  const auto login = nlohmann::ordered_json::parse(
      R"({"LoginType":0,"DeviceType":0,"DeviceId":"Linux_4f2a","NotificationId":"n","GuestId":"Linux_4f2a"})");
  EXPECT_EQ(MaskSecrets(login).dump(),
            R"({"LoginType":0,"DeviceType":0,"DeviceId":"********","NotificationId":"n","GuestId":"********"})");
}

TEST(SecretMaskingTest, MasksJsonTextAndQuotedValuesInOtherText) {
  EXPECT_EQ(MaskSecretsInText(R"({"AccessToken":"t","UserId":"d"})"), R"({"AccessToken":"********","UserId":"d"})");
  EXPECT_EQ(MaskSecretsInText(R"(not json: "DeviceId":"Linux_4f2a")"), R"(not json: "DeviceId":"********")");
  // The token contains an escaped quote; masking must run past it to the real closing quote, or
  // the rest of the token would show.
  EXPECT_EQ(MaskSecretsInText(R"(Data={"AccessToken" : "t\"x", "VerificationCode":"12"} trailing)"),
            R"(Data={"AccessToken" : "********", "VerificationCode":"********"} trailing)");
  EXPECT_EQ(MaskSecretsInText("no secrets here"), "no secrets here");
}

}  // namespace
}  // namespace tarvolo
