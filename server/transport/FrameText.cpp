#include "server/transport/FrameText.h"

#include "common/protocol/JsonText.h"

namespace tarvolo::server {

namespace {

void AppendString(std::string& out, const std::string& text) {
  if (PlainJsonStringPrefix(text) == text.size()) {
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
