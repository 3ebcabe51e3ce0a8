/*
 * Splits the body at '&' and decodes each name before comparing, so an escaped name still matches;
 * a name with broken escapes is passed over.
 */
#include "server/rest/FormBody.h"

#include "common/text/PercentCoding.h"

namespace tarvolo::server {
namespace {

std::optional<std::string> Decode(std::string_view text) {
  return PercentDecode(text, true, BrokenEscape::Refuse);
}

}  // namespace

std::optional<std::string> FormField(std::string_view body, std::string_view name) {
  while (!body.empty()) {
    const std::size_t end = body.find('&');
    const std::string_view pair = body.substr(0, end);
    const std::size_t equals = pair.find('=');
    const auto key = Decode(pair.substr(0, equals));
    // A matching field without '=' is read as an empty value, so a bare "Data" counts as present.
    if (key && *key == name) return Decode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace tarvolo::server
