#pragma once
// A one-line text entry. Typed text passes the character filter (a built-in validation and/or a custom filter)
// and the character limit, counted in characters (UTF-8 code points); a change runs the change listeners.
// A tap focuses it; the router sends typed text, backspace and enter to the focused field.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/core/runtime/DrawnState.h"
#include "client/core/runtime/Listeners.h"
#include "client/core/runtime/PointerEvents.h"
#include "client/core/runtime/widgets/Selectable.h"

namespace tarvolo::runtime {

enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };

class InputField : public Selectable, public ClickReceiver {
 public:
  static constexpr std::string_view kKind = "inputField";
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<InputField>(*this);
    copy->focused_ = false;
    return copy;
  }
  void AddDrawnState(DrawnState& state) const override {
    state.Add(kKind).Add(text_).Add(placeholder).Add(focused_);
  }
  // Sees the text so far, the insertion position (in characters) and the typed character; returns the character
  // to insert, or 0 to drop it.
  using CharacterFilter = std::function<char32_t(std::u32string_view text, std::size_t position, char32_t typed)>;

  Listeners<const std::string&> onValueChanged;
  Listeners<const std::string&> onEndEdit;

  std::string placeholder;
  CharacterValidation characterValidation = CharacterValidation::None;
  CharacterFilter onValidateInput;

  // 0 means no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  const std::string& text() const { return text_; }
  // Sets the text from code (not filtered); the change listeners run when it changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  // Typing: each character of `typed` (UTF-8) goes through the filter and the limit. Invalid UTF-8 is dropped.
  void Type(std::string_view typed);
  void Backspace();
  // Ends the edit: the end-edit listeners run and the field loses focus.
  void Submit();

  bool isFocused() const { return focused_; }
  void SetFocused(bool focused);

  bool OnPointerClick(const PointerEvent&) override;

 protected:
  void OnDisable() override;

 private:
  char32_t Validate(std::u32string_view text, std::size_t position, char32_t typed) const;
  void Replace(std::string text, bool notify);

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace tarvolo::runtime
