/*
 * Checks which addresses an opener passes on and what OpenURL returns. The handler is a lambda, so
 * no browser or dialler starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/app/adapters/QtUrlOpener.h"

namespace tarvolo::qt {
namespace {

TEST(QtUrlOpenerTest, HandsOnlyWebAndMessageAddressesToTheSystem) {
  std::vector<QString> opened;
  QtUrlOpener opener([&](const QUrl& url) {
    opened.push_back(url.toString());
    return true;
  });
  struct Case {
    std::string url;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://tarvolo.example/privacy-policy/", true},
      {"http://127.0.0.1:7450/terms", true},
      {"mailto:?subject=Play%20Tarvolo&body=Join%20me", true},
      {"whatsapp://send?text=Hello%2C%20PlayerM123456", true},
      {"tel:+911234567890", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"smb://host/share", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Emptied for each case, so the size below counts this address's calls alone: 1 if it opens, 0
    // if it is held back.
    opened.clear();
    EXPECT_EQ(opener.OpenURL(c.url), c.opens);
    EXPECT_EQ(opened.size(), c.opens ? 1U : 0U);
  }
}

TEST(QtUrlOpenerTest, ReportsWhetherTheHandlerTookTheAddress) {
  // An https address gets past the filter, so the false below is the handler's own answer.
  QtUrlOpener opener([](const QUrl&) { return false; });
  EXPECT_FALSE(opener.OpenURL("https://tarvolo.example/"));
}

}  // namespace
}  // namespace tarvolo::qt
