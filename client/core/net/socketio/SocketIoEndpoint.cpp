/*
 * Turns a server address into the URL the socket opens and the namespace the client joins. The
 * scheme is checked first, then query and fragment are cut off, and the remainder is split at its
 * first slash into host and path. A missing or unsupported scheme or an empty host returns the
 * error text instead.
 */
#include "client/core/net/socketio/SocketIoEndpoint.h"

#include <array>
#include <utility>

namespace tarvolo {

namespace {

// The WebSocket scheme for each address scheme we accept.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kSchemes = {{
    {"http", "ws"},
    {"https", "wss"},
    {"ws", "ws"},
    {"wss", "wss"},
}};

// Changes ASCII letters only, independent of locale, so "HTTPS" matches the table's "https".
std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::variant<SocketIoEndpoint, std::string> SocketIoEndpointFor(std::string_view serverUrl) {
  const auto schemeEnd = serverUrl.find("://");
  if (schemeEnd == std::string_view::npos) return std::string("the socket server address has no scheme");
  const std::string scheme = Lowercase(serverUrl.substr(0, schemeEnd));
  std::string_view webSocketScheme;
  for (const auto& [from, to] : kSchemes) {
    if (scheme == from) webSocketScheme = to;
  }
  if (webSocketScheme.empty()) return "the socket server address has the unsupported scheme " + scheme;

  std::string_view rest = serverUrl.substr(schemeEnd + 3);
  std::string_view query;
  if (const auto mark = rest.find_first_of("?#"); mark != std::string_view::npos) {
    // A fragment is dropped, and a "?" inside it starts no query. Without "#", find gives npos and
    // substr clamps the oversized count to the end.
    if (rest[mark] == '?') query = rest.substr(mark + 1, rest.find('#', mark) - mark - 1);
    rest = rest.substr(0, mark);
  }
  const auto slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  if (host.empty()) return std::string("the socket server address has no host");
  std::string_view path = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);

  SocketIoEndpoint endpoint;
  endpoint.url = std::string(webSocketScheme) + "://" + std::string(host) + "/socket.io/?EIO=4&transport=websocket";
  if (!query.empty()) endpoint.url += "&" + std::string(query);
  endpoint.nsp = std::string(path);
  return endpoint;
}

}  // namespace tarvolo
