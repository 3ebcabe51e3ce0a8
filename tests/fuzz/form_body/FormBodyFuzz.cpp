// The REST form body and its "Data" field, as every request is read. The input is read as a body, and also
// split at its first newline into a value and a body: the value, encoded into the body's first field, is read
// back whole.

#include "common/text/PercentCoding.h"
#include "server/rest/FormBody.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolo;
  const std::string_view input = fuzz::TextOf(data, size);
  server::FormField(input, "Data");
  server::FormField(input, "");
  const std::size_t split = input.find('\n');
  const std::string_view value = input.substr(0, split);
  const std::string_view rest = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);
  const std::string body = "Data=" + PercentEncode(value) + "&" + std::string(rest);
  const auto read = server::FormField(body, "Data");
  fuzz::Require(read && *read == value, "the first Data field is read back whole");
  return 0;
}
