#include "server/transport/FrameText.h"

#include "common/protocol/JsonText.h"

#include <algorithm>

namespace tarvolo::server {

namespace {

// Printable ASCII other than the quote and the backslash: copied into a JSON string as it stands.
// Checked a block at a time without an early exit inside it, so the compiler can use vector instructions
// on the long Base64 envelopes that most replies are.
bool NeedsNoEscape(std::string_view text) {
  constexpr std::size_t kBlock = 64;
  for (std::size_t at = 0; at < text.size(); at += kBlock) {
    const std::size_t end = std::min(text.size(), at + kBlock);
    unsigned char special = 0;
    for (std::size_t i = at; i < end; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      // Below 0x20 wraps round, so one comparison keeps exactly 0x20 to 0x7F.
      special |= static_cast<unsigned char>(static_cast<unsigned char>(byte - 0x20) >= 0x60) |
                 static_cast<unsigned char>(byte == '"') | static_cast<unsigned char>(byte == '\\');
    }
    if (special != 0) return false;
  }
  return true;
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

void AppendAckFrameText(std::string& out, std::uint64_t ackId, const Json& args) {
  out += "43";
  out += std::to_string(ackId);
  out.push_back('[');
  AppendArguments(out, args);
  out.push_back(']');
}

void AppendEventFrameText(std::string& out, std::string_view name, const Json& args) {
  out += "42[";
  AppendString(out, std::string(name));
  if (!args.is_array() || !args.empty()) out.push_back(',');
  AppendArguments(out, args);
  out.push_back(']');
}

std::string AckFrameText(std::uint64_t ackId, const Json& args) {
  std::string text;
  AppendAckFrameText(text, ackId, args);
  return text;
}

std::string EventFrameText(std::string_view name, const Json& args) {
  std::string text;
  AppendEventFrameText(text, name, args);
  return text;
}

}  // namespace tarvolo::server
