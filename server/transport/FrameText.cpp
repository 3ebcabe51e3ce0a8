/*
 * Builds frames by appending to the caller's string, around arguments given as JSON or already
 * written; the forms that return a string run the Append forms on an empty one.
 */
#include "server/transport/FrameText.h"

#include "common/protocol/JsonText.h"

namespace tarvolo::server {

namespace {

// For ackId 7 this writes 437[ and the caller adds the members and the closing bracket.
void AppendAckHead(std::string& out, std::uint64_t ackId) {
  out += "43";
  out += std::to_string(ackId);
  out.push_back('[');
}

}  // namespace

void AppendAckFrameText(std::string& out, std::uint64_t ackId, const Json& args) {
  AppendAckHead(out, ackId);
  AppendJsonMembersText(out, args);
  out.push_back(']');
}

void AppendWrittenAckFrameText(std::string& out, std::uint64_t ackId, std::string_view argsText) {
  AppendAckHead(out, ackId);
  out.append(argsText);
  out.push_back(']');
}

void AppendEventFrameText(std::string& out, std::string_view name, const Json& args) {
  out += "42[";
  AppendJsonText(out, Json(name));
  // An empty list adds no members, so a comma would leave invalid JSON; null is not a list and
  // counts as an argument.
  if (!args.is_array() || !args.empty()) out.push_back(',');
  AppendJsonMembersText(out, args);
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
