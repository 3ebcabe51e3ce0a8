/*
 * Checks that FormField picks one field out of a form body and decodes it, with a table of bodies
 * searched for Data.
 */
#include "server/rest/FormBody.h"

#include <gtest/gtest.h>

namespace tarvolo::server {
namespace {

TEST(FormBodyTest, FieldsAreFoundByNameAndDecoded) {
  struct Case {
    const char* body;
    std::optional<std::string> data;
  };
  // No value means the field is absent or badly escaped; a bare name counts as present and empty.
  const Case cases[] = {
      {"Data=%7B%22a%22%3A1%7D", std::string(R"({"a":1})")},
      {"Other=1&Data=a+b%20c", std::string("a b c")},
      {"Data=", std::string()},
      {"Data", std::string()},
      {"Database=1", std::nullopt},
      {"Data=%zz", std::nullopt},
      {"Data=%4", std::nullopt},
      {"", std::nullopt},
      {"Data=first&Data=second", std::string("first")},
  };
  for (const auto& c : cases) EXPECT_EQ(FormField(c.body, "Data"), c.data) << c.body;
}

}  // namespace
}  // namespace tarvolo::server
