/*
 * Checks the two address rules around the embedded server: which server entries count as being on
 * this machine, and how an entry's REST and socket addresses are rewritten to another port.
 */
#include <gtest/gtest.h>

#include "client/app/shell/EmbeddedServer.h"

namespace tarvolo::qt {
namespace {

ServerDetail Entry(std::string rest, std::string socket) {
  ServerDetail entry;
  entry.serverBaseUrl = std::move(rest);
  entry.socketServerURL = std::move(socket);
  return entry;
}

TEST(EmbeddedServerTest, OnlyAnEntryOnThisMachineGetsTheEmbeddedServer) {
  struct Case {
    ServerDetail entry;
    bool loopback;
  };
  // Both addresses must be loopback: the fifth case has a local REST address but a remote socket
  // and is refused. A LAN address or an empty entry does not count, and the host's letter case
  // does not matter.
  const Case cases[] = {
      {Entry("http://127.0.0.1:7450/", "ws://127.0.0.1:7450"), true},
      {Entry("http://localhost:7450/", "ws://LOCALHOST:7450"), true},
      {Entry("http://[::1]:7450/", "ws://[::1]:7450"), true},
      {Entry("https://api.tarvolo.example/", "wss://play.tarvolo.example"), false},
      {Entry("http://127.0.0.1:7450/", "wss://play.tarvolo.example"), false},
      {Entry("http://192.168.1.20:7450/", "ws://192.168.1.20:7450"), false},
      {Entry("", ""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.socketServerURL);
    EXPECT_EQ(IsLoopbackEntry(c.entry), c.loopback);
  }
}

TEST(EmbeddedServerTest, TheEntryMovesToThePortKeepingSchemeHostAndPath) {
  // The socket address has no port, so 40123 is inserted there, while in the REST address it
  // replaces 7450.
  const ServerDetail moved = EntryOnPort(Entry("http://127.0.0.1:7450/api/", "ws://127.0.0.1/socket"), 40123);
  EXPECT_EQ(moved.serverBaseUrl, "http://127.0.0.1:40123/api/");
  EXPECT_EQ(moved.socketServerURL, "ws://127.0.0.1:40123/socket");
}

}  // namespace
}  // namespace tarvolo::qt
