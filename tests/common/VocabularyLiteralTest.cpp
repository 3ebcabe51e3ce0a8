// Names that address the other end or a screen are written once, in their vocabulary: socket events in
// EventName, REST paths in APIName, scene names in the Scene enumeration's names (EnumNames.h). This test reads
// the product's and the benchmarks' C++ sources (client/, server/, common/, bench/) and fails on any string
// literal whose whole text is such a name: an event name, a REST path with or without its leading "/", or the
// name of a scene (every Scene enumerator but None).
//
// What it does not read, on purpose:
// - tests/: a test spells the wire's text as the other end sees it, so a misspelt constant is caught rather than
//   repeated;
// - scripts in other languages (the .mjs and .js peers, shell scripts) and data files (a layout names its scene);
// - comments, and literals that merely contain a name (a raw frame, a log line): those are text, not names.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/wire/APIName.h"
#include "common/wire/EnumNames.h"
#include "common/wire/EventName.h"

namespace tarvolo {
namespace {

namespace fs = std::filesystem;

struct Literal {
  std::string text;
  int line = 0;

  friend bool operator==(const Literal&, const Literal&) = default;
};

bool IsIdentifierCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The string literals of a C++ source, raw ones included, without those in comments. A quote after a letter or
// digit is a digit separator (5'000) or part of a prefix, never the start of a character literal.
std::vector<Literal> StringLiterals(std::string_view source) {
  std::vector<Literal> literals;
  int line = 1;
  std::size_t at = 0;
  const auto advanceTo = [&](std::size_t end) {
    for (; at < end && at < source.size(); ++at) line += source[at] == '\n';
  };
  while (at < source.size()) {
    const std::string_view rest = source.substr(at);
    if (rest.starts_with("//")) {
      advanceTo(source.find('\n', at));
    } else if (rest.starts_with("/*")) {
      const std::size_t end = source.find("*/", at + 2);
      advanceTo(end == std::string_view::npos ? source.size() : end + 2);
    } else if (rest.starts_with("R\"") && (at == 0 || !IsIdentifierCharacter(source[at - 1]) ||
                                           std::string_view("uUL8").find(source[at - 1]) != std::string_view::npos)) {
      const std::size_t open = source.find('(', at + 2);
      if (open == std::string_view::npos) break;
      const std::string closing = ")" + std::string(source.substr(at + 2, open - at - 2)) + "\"";
      const std::size_t close = source.find(closing, open + 1);
      if (close == std::string_view::npos) break;
      literals.push_back({std::string(source.substr(open + 1, close - open - 1)), line});
      advanceTo(close + closing.size());
    } else if (rest.front() == '"' || (rest.front() == '\'' && (at == 0 || !IsIdentifierCharacter(source[at - 1])))) {
      const char quote = rest.front();
      std::size_t end = at + 1;
      while (end < source.size() && source[end] != quote && source[end] != '\n') end += source[end] == '\\' ? 2 : 1;
      if (quote == '"') literals.push_back({std::string(source.substr(at + 1, end - at - 1)), line});
      advanceTo(end + 1);
    } else {
      advanceTo(at + 1);
    }
  }
  return literals;
}

std::set<std::string, std::less<>> VocabularyNames() {
  std::set<std::string, std::less<>> names(EventName::all.begin(), EventName::all.end());
  for (const std::string_view path : APIName::all) {
    names.emplace(path);
    names.insert("/" + std::string(path));
  }
  for (const auto& [name, scene] : EnumNames<Scene>::entries) {
    if (scene != Scene::None) names.emplace(name);
  }
  return names;
}

TEST(VocabularyLiterals, TheScannerFindsEveryStringLiteralOutsideComments) {
  const std::string source = R"source(// "LOGIN" in a comment
#include "common/wire/APIName.h"
/* "HomeScene"
   still a comment */ const char* a = "JOIN_ROOM"; int b = 5'000'000; char c = '"';
auto d = R"x(raw "text")x"; auto e = u8"wide\"quote"; auto f = LR"(prefixed)";
char g = '\''; auto h = "after";
)source";
  EXPECT_EQ(StringLiterals(source), (std::vector<Literal>{{"common/wire/APIName.h", 2},
                                                           {"JOIN_ROOM", 4},
                                                           {"raw \"text\"", 5},
                                                           {"wide\\\"quote", 5},
                                                           {"prefixed", 5},
                                                           {"after", 6}}));
}

TEST(VocabularyLiterals, NoSourceSpellsAnEventPathOrSceneName) {
  const fs::path root = TARVOLO_SOURCE_DIR;
  const std::set<fs::path> vocabulary = {root / "common/wire/EventName.h", root / "common/wire/APIName.h",
                                         root / "common/wire/EnumNames.h"};
  const auto names = VocabularyNames();
  std::vector<std::string> found;
  std::size_t filesRead = 0;
  for (const char* folder : {"client", "server", "common", "bench"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& file = entry.path();
      if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) continue;
      if (vocabulary.contains(file)) continue;
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      ++filesRead;
      for (const Literal& literal : StringLiterals(text.str())) {
        if (names.contains(literal.text)) {
          found.push_back(fs::relative(file, root).string() + ":" + std::to_string(literal.line) + ": \"" +
                          literal.text + "\"");
        }
      }
    }
  }
  EXPECT_GT(filesRead, 100u) << "the sources were not found under " << root;
  std::string list;
  for (const std::string& place : found) list += "\n  " + place;
  EXPECT_TRUE(found.empty()) << "write these through EventName, APIName or the Scene names:" << list;
}

}  // namespace
}  // namespace tarvolo
