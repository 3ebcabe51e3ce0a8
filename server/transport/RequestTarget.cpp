/*
 * Breaks a request target into decoded strings, then judges a handshake from the query and words
 * the refusal. Splitting comes before decoding, so an encoded "&" or "=" stays inside its name or
 * value: "a=1%262" gives a the value "1&2".
 */
#include "server/transport/RequestTarget.h"

#include <nlohmann/json.hpp>

#include "common/text/PercentCoding.h"

#include <optional>

namespace tarvolo::server {
namespace {

// A "%" without two hex digits stays as it is.
std::string PercentDecode(std::string_view text, bool plusIsSpace) {
  return *tarvolo::PercentDecode(text, plusIsSpace, BrokenEscape::Keep);
}

}  // namespace

RequestTarget ParseRequestTarget(std::string_view target) {
  RequestTarget parsed;
  const auto mark = target.find('?');
  // A "+" stays literal in the path but means a space in the query: "/a+b?c=d+e" gives "/a+b" and
  // "d e". Without a "?" the path is the whole target.
  parsed.path = PercentDecode(target.substr(0, mark), false);
  if (mark == std::string_view::npos) return parsed;
  std::string_view query = target.substr(mark + 1);
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    // Stray separators add no entry: "a=1&&b=2" gives two.
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    std::string name = PercentDecode(pair.substr(0, eq), true);
    // The first "=" divides the pair, so "a=b=c" has the value "b=c", and a bare "a" has an empty
    // one.
    std::string value = eq == std::string_view::npos ? std::string{} : PercentDecode(pair.substr(eq + 1), true);
    // emplace leaves an existing name alone, so "EIO=4&EIO=3" keeps 4.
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
  // The version is judged first: a query with neither parameter is refused for its protocol
  // version, not its transport.
  if (protocol == nullptr || *protocol != "4") return HandshakeRefusal::UnsupportedProtocolVersion;
  const std::string* transport = find("transport");
  if (transport == nullptr || *transport != "websocket") return HandshakeRefusal::UnknownTransport;
  // Presence alone decides, so even an empty "sid=" is refused.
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
  // UnknownSession becomes {"code":1,"message":"Session ID unknown"}. None would carry -1 and the
  // default text.
  return nlohmann::ordered_json{{"code", static_cast<int>(refusal)}, {"message", message}}.dump();
}

}  // namespace tarvolo::server
