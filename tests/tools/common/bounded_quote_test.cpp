// SPDX-License-Identifier: MIT
// Arguments quoted in the tools' messages stay on one line and carry no terminal control.
#include "bounded_quote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tgammaf_tools::bounded_quote;

TEST(BoundedQuote, EscapesEveryByteOutsidePrintableAscii) {
  const struct {
    std::string text;
    const char* quoted;
  } cases[] = {
      {"plain -+.,=/~", "'plain -+.,=/~'"},
      {"a\nb", "'a\\x0ab'"},
      {"\r\t\v\f", "'\\x0d\\x09\\x0b\\x0c'"},
      {"\x1b[2J\x1b]0;title\x07", "'\\x1b[2J\\x1b]0;title\\x07'"},
      {std::string("nul\0byte", 8), "'nul\\x00byte'"},
      {"\x7f", "'\\x7f'"},
      {"\x9b"
       "31m",
       "'\\x9b31m'"},  // the one-byte CSI of 8-bit terminals
      {"\xc3\xa9", "'\\xc3\\xa9'"},
      {"back\\slash", "'back\\\\slash'"},  // so that a literal "\x1b" cannot pass for an escaped byte
  };
  for (const auto& c : cases) EXPECT_EQ(bounded_quote(c.text), c.quoted) << c.quoted;
}

TEST(BoundedQuote, BoundsTheTextBeforeEscapingIt) {
  const std::string escapes(100, '\x1b');
  std::string want = "'";
  for (int i = 0; i < 40; ++i) want += "\\x1b";
  want += "...' (100 characters)";
  EXPECT_EQ(bounded_quote(escapes), want);
  EXPECT_EQ(bounded_quote("\n\n\n\n", 2), "'\\x0a\\x0a...' (4 characters)");
}

}  // namespace
