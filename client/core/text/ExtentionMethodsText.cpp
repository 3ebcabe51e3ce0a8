#include <cstddef>
#include <string>

#include "client/core/text/ExtentionMethodsText.h"

namespace tarvolo::ExtentionMethods {
namespace {

const char* OrdinalSuffix(int n) {
  const int lastTwo = n % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return "th";
  switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

// Characters, not bytes: a UTF-8 continuation byte does not start a character.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0u) != 0x80u) ++count;
  }
  return count;
}

}  // namespace

std::string GetOrdinalSuperscript(int n) {
  if (n < 1) return std::to_string(n);
  return std::to_string(n) + "<sup>" + OrdinalSuffix(n) + "</sup>";
}

std::string WrapText(std::string_view text, int width) {
  std::string wrapped;
  std::string line;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(' ', start);
    const std::string_view word = text.substr(start, space == std::string_view::npos ? text.npos : space - start);
    if (static_cast<long long>(CharacterCount(line) + CharacterCount(word)) > width) {
      wrapped += line;
      wrapped += '\n';
      line.clear();
    }
    line += word;
    line += ' ';
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  if (!line.empty()) wrapped += line;
  return wrapped;
}

}  // namespace tarvolo::ExtentionMethods
