#include "server/transport/FrameText.h"

#include "common/protocol/JsonText.h"

#include <algorithm>

namespace tarvolo::server {

namespace {

// Printable ASCII other than the quote and the backslash: copied into a JSON string as it stands.
bool NeedsNoEscape(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
  });
}

void AppendString(std::string& out, const std::string& text) {
  if (NeedsNoEscape(text)) {
    out.push_back('"');
    out.append(text);
    out.push_back('"');
  } else {
    out.append(PrintJsonText(Json(text)));
  }
}

void AppendArguments(std::string& out, const Json& args) {
  if (!args.is_array()) {
    AppendJsonText(out, args);
    return;
  }
  bool first = true;
  for (const auto& argument : args) {
    if (!first) out.push_back(',');
    first = false;
    AppendJsonText(out, argument);
  }
}

}  // namespace

void AppendJsonText(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      AppendString(out, value.get_ref<const std::string&>());
      return;
    case Json::value_t::array: {
      out.push_back('[');
      AppendArguments(out, value);
      out.push_back(']');
      return;
    }
    case Json::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        AppendString(out, key);
        out.push_back(':');
        AppendJsonText(out, member);
      }
      out.push_back('}');
      return;
    }
    default:
      out.append(PrintJsonText(value));
      return;
  }
}

std::string AckFrameText(std::uint64_t ackId, const Json& args) {
  std::string text = "43";
  text += std::to_string(ackId);
  text.push_back('[');
  AppendArguments(text, args);
  text.push_back(']');
  return text;
}

std::string EventFrameText(std::string_view name, const Json& args) {
  std::string text = "42[";
  AppendString(text, std::string(name));
  if (!args.is_array() || !args.empty()) text.push_back(',');
  AppendArguments(text, args);
  text.push_back(']');
  return text;
}

}  // namespace tarvolo::server
