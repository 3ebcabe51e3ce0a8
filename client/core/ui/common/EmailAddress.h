#pragma once
// Whether a contact e-mail address has a valid form.

#include <string_view>

namespace tarvolo {

// The whole text must match the address expression; an empty text is not valid.
bool IsValidEmailAddress(std::string_view address);

}  // namespace tarvolo
