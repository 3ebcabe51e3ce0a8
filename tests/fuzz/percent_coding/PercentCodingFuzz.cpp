// Percent decoding of queries and form bodies, both readings of a broken escape. What refuses nothing agrees
// with what keeps broken escapes, and any text survives its own encoding.

#include "common/text/PercentCoding.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolo;
  const std::string_view text = fuzz::TextOf(data, size);
  for (const bool plusIsSpace : {false, true}) {
    const auto strict = PercentDecode(text, plusIsSpace, BrokenEscape::Refuse);
    const auto lenient = PercentDecode(text, plusIsSpace, BrokenEscape::Keep);
    fuzz::Require(lenient.has_value(), "keeping broken escapes always decodes");
    fuzz::Require(!strict || *strict == *lenient, "both readings agree on well-formed text");
    fuzz::Require(lenient->size() <= text.size(), "decoding never lengthens the text");
    const auto again = PercentDecode(PercentEncode(text), plusIsSpace, BrokenEscape::Refuse);
    fuzz::Require(again && *again == text, "a text survives its encoding");
  }
  return 0;
}
