#pragma once
// Fields of an HTML form body (application/x-www-form-urlencoded).

#include <optional>
#include <string>
#include <string_view>

namespace tarvolo::server {

// The decoded value of the first field of that name; nothing when it is absent or its escapes are broken.
std::optional<std::string> FormField(std::string_view body, std::string_view name);

}  // namespace tarvolo::server
