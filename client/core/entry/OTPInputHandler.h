#pragma once
// The six boxes of the one-time code: each shows one character of the code input, left to right. The code is
// capped at six characters, however it arrives (typed, pasted or set from an SMS), and the sixth closes the
// keyboard.

#include <array>
#include <string>

#include "client/core/entry/LoginValidation.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo {

class OTPInputHandler {
 public:
  // Listens to the input's changes for as long as the handler lives.
  OTPInputHandler(runtime::InputField& currentField, std::array<runtime::Text*, kOtpLength> textBoxList);

  // Mirrors the text into the boxes; a text past six characters is cut back to its first six.
  void HandleInput(const std::string& text);

 private:
  runtime::InputField& currentField_;
  std::array<runtime::Text*, kOtpLength> textBoxList_;
  runtime::Lifetime alive_;
};

}  // namespace tarvolo
