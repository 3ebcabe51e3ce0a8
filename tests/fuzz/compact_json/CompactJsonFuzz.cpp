// The quick reader of compact JSON against the general parser: where it gives a value, the general parser
// gives the same value with the same number kinds.

#include "common/protocol/CompactJsonReader.h"
#include "common/protocol/JsonText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolo;
  const std::string_view text = fuzz::TextOf(data, size);
  const auto quick = ReadCompactJson(text);
  const auto general = ParseJsonText(text);
  if (!quick) return 0;
  fuzz::Require(general.has_value(), "what the quick reader reads, the general parser reads");
  fuzz::Require(fuzz::SameJson(*quick, *general), "both give the same value");
  return 0;
}
