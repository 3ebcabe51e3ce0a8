/*
 * Checks how a server address becomes a WebSocket endpoint and a namespace, and that an unusable
 * address yields a string instead of an endpoint.
 */
#include "client/core/net/socketio/SocketIoEndpoint.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

TEST(SocketIoEndpoint, MapsServerAddressesToTheWebSocketEndpointAndNamespace) {
  struct Case {
    std::string_view address;
    std::string_view url;
    std::string_view nsp;
  };
  // The scheme is matched without regard to case, and http becomes ws. The path becomes the
  // namespace: "/tables//" gives "/tables", and an empty path gives "/". A query follows the fixed
  // parameters, and the fragment is dropped.
  for (const Case& c : {
           Case{"http://127.0.0.1:7000", "ws://127.0.0.1:7000/socket.io/?EIO=4&transport=websocket", "/"},
           Case{"https://game.example.com/", "wss://game.example.com/socket.io/?EIO=4&transport=websocket", "/"},
           Case{"WSS://game.example.com", "wss://game.example.com/socket.io/?EIO=4&transport=websocket", "/"},
           Case{"ws://h:1/tables//", "ws://h:1/socket.io/?EIO=4&transport=websocket", "/tables"},
           Case{"http://h/?region=in#top", "ws://h/socket.io/?EIO=4&transport=websocket&region=in", "/"},
       }) {
    const auto endpoint = SocketIoEndpointFor(c.address);
    ASSERT_TRUE(std::holds_alternative<SocketIoEndpoint>(endpoint)) << c.address;
    EXPECT_EQ(std::get<SocketIoEndpoint>(endpoint).url, c.url) << c.address;
    EXPECT_EQ(std::get<SocketIoEndpoint>(endpoint).nsp, c.nsp) << c.address;
  }
}

TEST(SocketIoEndpoint, RefusesAddressesItCannotReach) {
  // Empty, without a scheme, with an unsupported scheme, and twice without a host.
  for (std::string_view address : {"", "127.0.0.1:7000", "ftp://h", "http://", "http:///path"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(SocketIoEndpointFor(address))) << address;
  }
}

}  // namespace
}  // namespace tarvolo
