/*
 * Holds one line of UTF-8 text and edits it at its end. Typed text is decoded to code points,
 * checked one by one against the built-in rule, the custom filter and the limit, then encoded
 * again and stored through the same path as text set from code. Submit is where an edit ends with
 * a notification, whether asked for directly, by dropping focus or by disabling the field.
 */
#include "client/core/runtime/widgets/InputField.h"

#include <algorithm>

#include "client/core/runtime/Utf8.h"

namespace tarvolo::runtime {
namespace {

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

void InputField::SetCharacterLimit(int limit) { characterLimit_ = std::max(limit, 0); }

void InputField::SetText(std::string text) { Replace(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Replace(std::move(text), false); }

void InputField::Replace(std::string text, bool notify) {
  // Setting equal text is a no-op, so listeners hear real changes only.
  if (text == text_) return;
  text_ = std::move(text);
  if (notify) onValueChanged.Invoke(text_);
}

char32_t InputField::Validate(std::u32string_view text, std::size_t position, char32_t typed) const {
  switch (characterValidation) {
    case CharacterValidation::None:
      break;
    case CharacterValidation::Integer:
      // A minus is accepted just once and at the front: "-" then "5" gives "-5", while "5" then
      // "-" leaves "5".
      if (!IsAsciiDigit(typed) && !(typed == U'-' && position == 0 && text.find(U'-') == text.npos)) return 0;
      break;
    case CharacterValidation::Decimal:
      if (IsAsciiDigit(typed)) break;
      if (typed == U'-' && position == 0 && text.find(U'-') == text.npos) break;
      if (typed == U'.' && text.find(U'.') == text.npos) break;
      return 0;
    case CharacterValidation::Alphanumeric:
      if (!IsAsciiDigit(typed) && !IsAsciiLetter(typed)) return 0;
      break;
    case CharacterValidation::Name:
      if (typed == U' ') {
        // The position test must come first, since it keeps the look at the previous character
        // from indexing before the start. Leading and doubled spaces are dropped.
        if (position == 0 || text[position - 1] == U' ') return 0;
      } else if (!IsAsciiLetter(typed) && typed != U'\'' && typed < 0x80) {
        return 0;
      }
      break;
    case CharacterValidation::EmailAddress: {
      constexpr std::u32string_view kAllowed = U"!#$%&'*+-/=?^_`{|}~.@";
      if (!IsAsciiDigit(typed) && !IsAsciiLetter(typed) && kAllowed.find(typed) == kAllowed.npos) return 0;
      if (typed == U'@' && text.find(U'@') != text.npos) return 0;
      break;
    }
  }
  // The custom filter sees only characters the built-in rule let through, and what it returns is
  // inserted without another check.
  return onValidateInput ? onValidateInput(text, position, typed) : typed;
}

void InputField::Type(std::string_view typed) {
  std::u32string characters = DecodeUtf8(text_);
  bool changed = false;
  for (char32_t c : DecodeUtf8(typed)) {
    // Counts code points, not bytes. With a limit of 3 and "ab" present, typing "cde" gives "abc".
    if (characterLimit_ > 0 && characters.size() >= static_cast<std::size_t>(characterLimit_)) break;
    const char32_t accepted = Validate(characters, characters.size(), c);
    if (accepted == 0) continue;
    characters.push_back(accepted);
    changed = true;
  }
  // Stored once after the loop, so a pasted run of characters notifies listeners once, not per
  // character.
  if (changed) SetText(EncodeUtf8(characters));
}

void InputField::Backspace() {
  std::u32string characters = DecodeUtf8(text_);
  if (characters.empty()) return;
  characters.pop_back();
  SetText(EncodeUtf8(characters));
}

void InputField::Submit() {
  if (!focused_) return;
  // Focus is cleared before the listeners run, so a listener that submits again returns early
  // instead of ending the edit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::SetFocused(bool focused) {
  if (focused) {
    focused_ = IsInteractable();
  } else {
    Submit();
  }
}

bool InputField::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return false;
  focused_ = true;
  return true;
}

void InputField::OnDisable() { Submit(); }

}  // namespace tarvolo::runtime
