#include "client/core/model/SecretMasking.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

TEST(SecretMaskingTest, MasksSecretMembersAtAnyDepthAndLeavesTheRest) {
  const auto request = nlohmann::ordered_json::parse(
      R"({"UserId":5,"AccessToken":"tok-123","Nested":{"VerificationCode":4321,"Keep":"x"},
          "List":[{"AccessToken":"a"},"AccessToken"]})");

  EXPECT_EQ(MaskSecrets(request).dump(),
            R"({"UserId":5,"AccessToken":"********","Nested":{"VerificationCode":"********","Keep":"x"},)"
            R"("List":[{"AccessToken":"********"},"AccessToken"]})");
}

TEST(SecretMaskingTest, MasksJsonTextAndQuotedValuesInOtherText) {
  EXPECT_EQ(MaskSecretsInText(R"({"AccessToken":"t","DeviceId":"d"})"), R"({"AccessToken":"********","DeviceId":"d"})");
  EXPECT_EQ(MaskSecretsInText(R"(Data={"AccessToken" : "t\"x", "VerificationCode":"12"} trailing)"),
            R"(Data={"AccessToken" : "********", "VerificationCode":"********"} trailing)");
  EXPECT_EQ(MaskSecretsInText("no secrets here"), "no secrets here");
}

}  // namespace
}  // namespace tarvolo
