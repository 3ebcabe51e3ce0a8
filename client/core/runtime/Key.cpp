/*
 * Converts between keys, typed characters and key names. Letters and digits are computed from the
 * order of the enum, so A to Z and Digit1 to Digit4 must each stay consecutive, with A to Z last.
 * The other keys go through tables. A name produced by KeyName reads back through KeyFromName as
 * the same key.
 */
#include "client/core/runtime/Key.h"

#include <array>
#include <cctype>

namespace tarvolo::runtime {
namespace {

struct Named {
  std::string_view name;
  Key key;
};

// The order matters: KeyName takes the first entry for a key, so Back is shown as "Esc", while
// "Back" and "Escape" are only read.
constexpr std::array<Named, 8> kNamedKeys{{{"Esc", Key::Back},
                                          {"Enter", Key::Enter},
                                          {"Backspace", Key::Backspace},
                                          {"+", Key::Plus},
                                          {"-", Key::Minus},
                                          {"Back", Key::Back},
                                          {"Escape", Key::Back},
                                          {"Return", Key::Enter}}};

constexpr std::array<Named, 2> kSignAliases{{{"Plus", Key::Plus}, {"Minus", Key::Minus}}};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::optional<Key> KeyForCharacter(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
  if (c >= '1' && c <= '4') return static_cast<Key>(static_cast<int>(Key::Digit1) + (c - '1'));
  return std::nullopt;
}

bool TypesCharacter(Key key) { return key != Key::Back && key != Key::Enter && key != Key::Backspace; }

std::string KeyName(Key key) {
  const int value = static_cast<int>(key);
  // The highest run is tested first. Key::C lies 2 past A and gives "C".
  if (key >= Key::A) return std::string(1, static_cast<char>('A' + (value - static_cast<int>(Key::A))));
  if (key >= Key::Digit1) return std::string(1, static_cast<char>('1' + (value - static_cast<int>(Key::Digit1))));
  for (const Named& named : kNamedKeys) {
    if (named.key == key) return std::string(named.name);
  }
  return {};
}

std::optional<Key> KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    // Signs such as "+" yield nothing here and go on to the table.
    if (const std::optional<Key> key = KeyForCharacter(name[0])) return key;
  }
  for (const Named& named : kNamedKeys) {
    if (SameName(named.name, name)) return named.key;
  }
  for (const Named& named : kSignAliases) {
    if (SameName(named.name, name)) return named.key;
  }
  return std::nullopt;
}

}  // namespace tarvolo::runtime
