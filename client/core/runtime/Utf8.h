#pragma once
// UTF-8 to code points and back, for widgets that count and filter characters. Malformed sequences (bad lead
// or continuation bytes, overlong forms, surrogates, values past U+10FFFF) are dropped, never thrown on.

#include <string>
#include <string_view>

namespace tarvolo::runtime {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

}  // namespace tarvolo::runtime
