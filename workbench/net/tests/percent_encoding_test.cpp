// Percent-encoding of file names in mail parameters and share addresses.
#include "workbench/net/percent_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using wb::net::PercentEncode;

TEST(PercentEncoding, KeepsLettersDigitsAndTheGivenMarksOnly) {
  struct Case {
    std::string text, kept, encoded;
  };
  const Case cases[] = {
      {"Report_01-a.dat", "-._~", "Report_01-a.dat"},
      {"a~b", "-._~", "a~b"},
      {"a~b", ".-_", "a%7Eb"},  // a mark not kept is encoded
      {"two words/%", "-._~", "two%20words%2F%25"},
      {"ə\xff", "", "%C9%99%FF"},  // bytes above 127, upper-case digits
      {std::string("a\0b", 3), "", "a%00b"},
      {"", "-", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.text, c.kept), c.encoded) << c.text;
}

}  // namespace
