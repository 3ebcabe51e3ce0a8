#pragma once
// Typed reading of a request's JSON fields. The first missing or ill-kinded field is remembered as a
// message fit for the player, so a handler reads everything and then answers once.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tarvolo::server {

class RequestFields {
 public:
  explicit RequestFields(const nlohmann::ordered_json& payload) : payload_(payload) {}

  // A 32-bit whole number from min to max.
  std::optional<int> Int(const char* name, int min, int max);
  std::optional<int> OptionalInt(const char* name, int min, int max);
  // A text of valid UTF-8 with at most maxChars characters (after trimming blanks at both ends);
  // an empty text counts as missing.
  std::optional<std::string> Text(const char* name, std::size_t maxChars);
  std::optional<std::string> OptionalText(const char* name, std::size_t maxChars);
  // A JSON number (whole or not).
  std::optional<double> Number(const char* name);

  // Records a problem found by the handler itself (e.g. a text of the wrong form).
  void Reject(std::string message);
  const std::optional<std::string>& Problem() const { return problem_; }

 private:
  const nlohmann::ordered_json* Find(const char* name, bool required);
  std::optional<std::string> ReadText(const nlohmann::ordered_json& value, const char* name, std::size_t maxChars);

  const nlohmann::ordered_json& payload_;
  std::optional<std::string> problem_;
};

}  // namespace tarvolo::server
