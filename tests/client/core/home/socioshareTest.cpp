/*
 * Checks how an invitation is worded, how it is escaped for each sharing channel, and what happens
 * when it cannot be sent. The fixture builds the invitation from a player name, a referral code
 * and a promotion address, and a fake opener records the links instead of launching anything. A
 * click on "whatsapp" or "mail" opens its link at once, while "textmsg" goes through the runtime's
 * tasks and needs the clock advanced by a frame. The escaping helpers are checked first, because
 * the channel tests use them to build the links they expect.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/core/home/UrlEscaping.h"
#include "client/core/home/socioshare.h"
#include "client/core/platform/FakeUrlOpener.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo {
namespace {

using namespace std::chrono_literals;

TEST(UrlEscaping, KeepsUnreservedCharactersAndEscapesTheRest) {
  EXPECT_EQ(EscapeUriComponent("Az09-._~"), "Az09-._~");
  // The line break becomes %0A and even the apostrophe is escaped, so neither can end or split the
  // link's text.
  EXPECT_EQ(EscapeUriComponent("a b&c=d\n/:'"), "a%20b%26c%3Dd%0A%2F%3A%27");
  EXPECT_EQ(EscapeUriComponent("\xE2\x82\xB9"), "%E2%82%B9") << "UTF-8 bytes one by one";
  // Here a space turns into a plus, so a literal plus has to become %2B or the two could not be
  // told apart.
  EXPECT_EQ(EscapeFormText("a b+c"), "a+b%2Bc");
}

class SocioshareTest : public ::testing::Test {
 protected:
  runtime::Runtime runtime;
  runtime::Lifetime screen;
  FakeUrlOpener urls;
  int refused = 0;
  // Built from the members declared above it, so their order matters: C++ constructs them first
  // and destroys them last.
  socioshare share{urls, runtime.tasks(), screen.Token(), "PlayerM123456", "K7Q2", "https://site.example/promotion/",
                   [this] { ++refused; }};
};

TEST_F(SocioshareTest, TheInvitationCarriesTheNameTheCodeAndThePromotionPage) {
  EXPECT_EQ(share.subject().rfind("Hello, PlayerM123456 has invited you", 0), 0U);
  EXPECT_NE(share.subject().find("And do not forget to use your friend's referral code: K7Q2 while registering"),
            std::string::npos);
  EXPECT_EQ(share.body(), "\n\nhttps://site.example/promotion/");
}

TEST_F(SocioshareTest, EachChannelOpensItsHandlerWithTheEscapedText) {
  const std::string text = share.subject() + share.body();
  share.OnAndroidTextSharingClick("whatsapp");
  share.OnAndroidTextSharingClick("mail");
  ASSERT_EQ(urls.opened.size(), 2U);
  EXPECT_EQ(urls.opened[0], "whatsapp://send?text=" + EscapeUriComponent(text));
  EXPECT_EQ(urls.opened[0].rfind("whatsapp://send?text=Hello%2C%20PlayerM123456%20", 0), 0U);
  EXPECT_EQ(urls.opened[1], "mailto:?subject=Brellix%27s%20Tarvolo%20Invation&body=" + EscapeUriComponent(text));

  share.OnAndroidTextSharingClick("textmsg");
  EXPECT_EQ(urls.opened.size(), 2U) << "the SMS handler waits for the end of the frame";
  runtime.Advance(runtime::kFrameInterval);
  ASSERT_EQ(urls.opened.size(), 3U);
  EXPECT_EQ(urls.opened[2], "sms:?body=" + EscapeFormText(text));
  EXPECT_EQ(urls.opened[2].rfind("sms:?body=Hello%2C+PlayerM123456+", 0), 0U);
}

TEST_F(SocioshareTest, AnUnknownChannelSharesNothing) {
  // "WhatsApp" differs from the known channel only in its capitals, which shows that names are
  // matched exactly.
  for (const char* channel : {"", "telegram", "WhatsApp"}) share.OnAndroidTextSharingClick(channel);
  // Gives a deferred open time to run, so the empty list also rules out a late one.
  runtime.Advance(1s);
  EXPECT_TRUE(urls.opened.empty());
  EXPECT_EQ(refused, 0);
}

TEST_F(SocioshareTest, AShareNoHandlerTakesIsReported) {
  // The first refusal comes at once and the second after the frame; both reach the callback, hence
  // a count of two.
  urls.handles = false;
  share.OnAndroidTextSharingClick("whatsapp");
  share.OnAndroidTextSharingClick("textmsg");
  runtime.Advance(runtime::kFrameInterval);
  EXPECT_EQ(refused, 2);
}

}  // namespace
}  // namespace tarvolo
