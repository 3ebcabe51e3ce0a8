#pragma once
// The keys the client reacts to: the navigation keys, and the letter, digit and sign keys that work buttons
// through their shortcuts. Each has a short name shown to the user ("C", "Enter", "Esc") and read back from
// scripts, case-insensitively, with a few aliases ("escape", "return", "plus").

#include <optional>
#include <string>
#include <string_view>

namespace tarvolo::runtime {

enum class Key {
  Back,
  Enter,
  Backspace,
  Plus,
  Minus,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
};

// The letter key for 'a'..'z' or 'A'..'Z', the digit key for '1'..'4'.
std::optional<Key> KeyForCharacter(char c);
// Whether the key also types a character (so a focused text field takes it as text instead).
bool TypesCharacter(Key key);
std::string KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace tarvolo::runtime
