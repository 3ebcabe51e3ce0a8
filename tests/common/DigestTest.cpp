/*
 * Compares SHA-256 digests and the hex printing of bytes with known texts.
 */
#include "common/crypto/Digest.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

TEST(Sha256HexTest, GivesTheStandardDigestsInLowerCaseHex) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(LowerHexTest, WritesTwoDigitsForEveryByteLeadingZerosKept) {
  // 0x00 and 0x0f would shrink to one digit each if leading zeros were lost.
  const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
  EXPECT_EQ(LowerHex(bytes), "000fa5ff");
  EXPECT_EQ(LowerHex({}), "");
}

}  // namespace
}  // namespace tarvolo
