#pragma once
// The server's part in client tests: accepting a Socket.IO connection on the fake WebSocket, pushing events,
// answering acknowledgements, and reading the form of a REST POST.

#include <string>
#include <string_view>

#include "client/core/platform/FakeWebSocket.h"
#include "common/wire/WireJson.h"

namespace tarvolo::testing {

inline constexpr std::string_view kEngineOpen =
    R"(0{"sid":"eio1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";

// Answers an opening link up to the CONNECT answer.
inline void AcceptConnection(FakeWebSocket& socket, std::string_view sid = "S1") {
  socket.AcceptOpen();
  socket.Receive(kEngineOpen);
  socket.Receive(R"(40{"sid":")" + std::string(sid) + R"("})");
}

inline void Push(FakeWebSocket& socket, std::string_view event, const Json& argument) {
  socket.Receive("42" + Json::array({std::string(event), argument}).dump());
}

inline void Acknowledge(FakeWebSocket& socket, int id, const Json& arguments) {
  socket.Receive("43" + std::to_string(id) + arguments.dump());
}

// "%XX" and "+" decoded.
inline std::string FormDecode(std::string_view text) {
  const auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
      i += 2;
    } else {
      decoded.push_back(text[i] == '+' ? ' ' : text[i]);
    }
  }
  return decoded;
}

// The value of one field of a URL-encoded form ("" when absent).
inline std::string FormField(std::string_view body, std::string_view name) {
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && FormDecode(pair.substr(0, equals)) == name) {
      return FormDecode(pair.substr(equals + 1));
    }
    start = end + 1;
  }
  return {};
}

}  // namespace tarvolo::testing
