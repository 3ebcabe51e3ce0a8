#include "server/transport/RequestTarget.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tarvolo::server {
namespace {

std::optional<int> HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "%41" becomes "A"; in a query "+" is a space. A "%" without two hex digits stays as it is.
std::string PercentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 2 < text.size()) {
      const auto high = HexValue(text[i + 1]);
      const auto low = HexValue(text[i + 2]);
      if (high && low) {
        out.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

}  // namespace

RequestTarget ParseRequestTarget(std::string_view target) {
  RequestTarget parsed;
  const auto mark = target.find('?');
  parsed.path = PercentDecode(target.substr(0, mark), false);
  if (mark == std::string_view::npos) return parsed;
  std::string_view query = target.substr(mark + 1);
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    std::string name = PercentDecode(pair.substr(0, eq), true);
    std::string value = eq == std::string_view::npos ? std::string{} : PercentDecode(pair.substr(eq + 1), true);
    parsed.query.emplace(std::move(name), std::move(value));
  }
  return parsed;
}

bool IsSocketPath(std::string_view path) { return path == "/socket.io/" || path == "/socket.io"; }

HandshakeRefusal CheckSocketHandshake(const RequestTarget& target) {
  const auto find = [&](const char* name) -> const std::string* {
    const auto it = target.query.find(name);
    return it == target.query.end() ? nullptr : &it->second;
  };
  const std::string* protocol = find("EIO");
  if (protocol == nullptr || *protocol != "4") return HandshakeRefusal::UnsupportedProtocolVersion;
  const std::string* transport = find("transport");
  if (transport == nullptr || *transport != "websocket") return HandshakeRefusal::UnknownTransport;
  if (find("sid") != nullptr) return HandshakeRefusal::UnknownSession;
  return HandshakeRefusal::None;
}

std::string HandshakeRefusalBody(HandshakeRefusal refusal) {
  const char* message = "Bad request";
  switch (refusal) {
    case HandshakeRefusal::UnknownTransport: message = "Transport unknown"; break;
    case HandshakeRefusal::UnknownSession: message = "Session ID unknown"; break;
    case HandshakeRefusal::UnsupportedProtocolVersion: message = "Unsupported protocol version"; break;
    case HandshakeRefusal::BadRequest:
    case HandshakeRefusal::None: break;
  }
  return nlohmann::ordered_json{{"code", static_cast<int>(refusal)}, {"message", message}}.dump();
}

}  // namespace tarvolo::server
