/*
 * Keeps the boxes in step with the code input by redrawing all of them on each change.
 */
#include "client/core/entry/OTPInputHandler.h"

#include <cstddef>

#include "client/core/runtime/Utf8.h"

namespace tarvolo {

OTPInputHandler::OTPInputHandler(runtime::InputField& currentField, std::array<runtime::Text*, kOtpLength> textBoxList)
    : currentField_(currentField), textBoxList_(textBoxList) {
  currentField_.SetCharacterLimit(static_cast<int>(kOtpLength));
  // The listener is not removed on destruction, so the token stops it from using a handler that is
  // gone.
  currentField_.onValueChanged.AddListener([this, alive = alive_.Token()](const std::string& text) {
    if (alive.Alive()) HandleInput(text);
  });
}

void OTPInputHandler::HandleInput(const std::string& text) {
  const std::u32string characters = runtime::DecodeUtf8(text);
  if (characters.size() > kOtpLength) {
    // Setting the shortened text raises a new change, and that call fills the boxes.
    currentField_.SetText(runtime::EncodeUtf8(std::u32string_view(characters).substr(0, kOtpLength)));
    return;
  }
  for (std::size_t box = 0; box < textBoxList_.size(); ++box) {
    // Boxes past the end are blanked, which makes deletions show.
    textBoxList_[box]->text = box < characters.size() ? runtime::EncodeUtf8(characters.substr(box, 1)) : "";
  }
  if (characters.size() == kOtpLength) currentField_.SetFocused(false);
}

}  // namespace tarvolo
