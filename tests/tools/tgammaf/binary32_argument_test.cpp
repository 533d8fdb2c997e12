// SPDX-License-Identifier: MIT
// The evaluator's argument parser: what it accepts, to which bits, and what it refuses.
#include "binary32_argument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tgammaf_tests {
namespace {

using tgammaf_tools::looks_like_number;
using tgammaf_tools::parse_binary32_bits;
using tgammaf_tools::parse_binary32_number;
using tgammaf_tools::parse_range;

// A text and the bits it must give, for the bit pattern test; the number test has its own table,
// since it needs a range event as well.
struct accepted_case {
  const char* text;
  std::uint32_t bits;
};

// Rounded to nearest as strtof rounds, beyond the range too, with the range event that
// strtof reports: underflow only where the result is tiny and inexact.
TEST(EvaluatorArguments, AcceptsDecimalHexfloatAndSpecialNumbers) {
  // The edge rows pin the rounding. 1e-45 is about 0.7 of the smallest subnormal, 2^-149, and
  // rounds up to it. 0x1.8p-149 lies halfway between one and two of those units, and the tie goes
  // to the even pattern, 2. The midpoint between the largest finite value and 2^128 is about
  // 3.40282356780e38, so 3.4028235677e38 falls back to 0x7f7fffff and 3.4028235678e38 overflows to
  // infinity.
  const struct {
    const char* text;
    std::uint32_t bits;
    parse_range range;
  } cases[] = {
      {"5", 0x40a00000, parse_range::within},
      {"-34.5", 0xc20a0000, parse_range::within},
      {"+0.5", 0x3f000000, parse_range::within},
      {"0.1", 0x3dcccccd, parse_range::within},
      {"0x1p-149", 0x00000001, parse_range::within},
      {"-0x1.4d1dc4p-11", 0xba268ee2, parse_range::within},
      {"1e-45", 0x00000001, parse_range::underflow},
      {"0x1.8p-149", 0x00000002, parse_range::underflow},
      {"3.4028235e38", 0x7f7fffff, parse_range::within},
      {"3.4028235677e38", 0x7f7fffff, parse_range::within},
      {"3.4028235678e38", 0x7f800000, parse_range::overflow},
      {"3.5e38", 0x7f800000, parse_range::overflow},
      {"1e39", 0x7f800000, parse_range::overflow},
      {"-1e39", 0xff800000, parse_range::overflow},
      {"1e50", 0x7f800000, parse_range::overflow},
      {"1e-50", 0x00000000, parse_range::underflow},
      {"-1e-50", 0x80000000, parse_range::underflow},
      {"0", 0x00000000, parse_range::within},
      {"-0", 0x80000000, parse_range::within},
      {"inf", 0x7f800000, parse_range::within},
      {"-Infinity", 0xff800000, parse_range::within},
      {"0.0e-999", 0x00000000, parse_range::within},
      {"+5", 0x40a00000, parse_range::within},  // a number's own sign, unlike a count's
  };
  for (const auto& c : cases) {
    const auto parsed = parse_binary32_number(c.text);
    // A refused text ends the test here, with the parser's own reason printed, because its bits
    // and range would mean nothing to the checks that follow.
    ASSERT_TRUE(parsed.ok) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.bits, c.bits) << c.text << " gave 0x" << std::hex << parsed.bits;
    EXPECT_EQ(parsed.range, c.range) << c.text;
  }
  const auto nan = parse_binary32_number("NaN");
  ASSERT_TRUE(nan.ok);
  // With the sign masked off, any pattern above that of infinity is a NaN. The sign and payload
  // are left open, so the test does not depend on which NaN the parser picks.
  EXPECT_GT(nan.bits & 0x7fffffffu, 0x7f800000u);
}

TEST(EvaluatorArguments, RefusesWhatIsNotABinary32Number) {
  // A number must fill the whole text. strtof by itself would skip the leading blank or tab, and
  // would read a valid prefix of "5x", "0x" or "1,5", so these rows check that what it skips or
  // leaves over is refused.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "empty argument"},   {"foo", "not a number"}, {"5x", "not a number"},
      {"1.5 ", "not a number"}, {"0x", "not a number"},  {"1,5", "not a number"},
      {" 5", "not a number"},   {"\t5", "not a number"}, {"+ 5", "not a number"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_binary32_number(c.text);
    EXPECT_FALSE(parsed.ok) << '"' << c.text << "\" gave 0x" << std::hex << parsed.bits;
    EXPECT_EQ(parsed.error, c.why) << c.text;
  }
  // Size alone is no ground for refusal, as 1e50 is accepted with an overflow. Here 300 digits
  // written out are refused, and only the refusal is checked, not its message.
  EXPECT_FALSE(parse_binary32_number(std::string(300, '1')).ok);
}

TEST(EvaluatorArguments, ReadsBitPatterns) {
  // The digits are hex with or without the prefix, in either case of letter, so "1" is the pattern
  // 0x00000001 and not the number one. Leading zeros do not count towards the width: sixteen
  // digits pass when the value fits in 32 bits.
  const accepted_case cases[] = {{"0x3f800000", 0x3f800000},
                                 {"3F800000", 0x3f800000},
                                 {"1", 0x00000001},
                                 {"0XFFFFFFFF", 0xffffffff},
                                 {"0x000000003f800000", 0x3f800000}};
  for (const accepted_case& c : cases) {
    const auto parsed = parse_binary32_bits(c.text);
    ASSERT_TRUE(parsed.ok) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.bits, c.bits) << c.text;
  }
  // 1065353216 is 0x3f800000 written in decimal. Read as hex it has ten significant digits and
  // does not fit, which is why the message says how the text was read. Signs are refused here,
  // though a number may carry one.
  const struct {
    const char* text;
    const char* why;
  } refused[] = {
      {"", "bit pattern is not a number (hex digits, with or without 0x)"},
      {"0x", "bit pattern is not a number (hex digits, with or without 0x)"},
      {"0x123456789", "bit pattern is out of range (at most 0xffffffff), read as hex"},
      {"1065353216", "bit pattern is out of range (at most 0xffffffff), read as hex"},
      {"-1", "bit pattern is not a number (hex digits, with or without 0x)"},
      {"+1", "bit pattern is not a number (hex digits, with or without 0x)"},
      {" 1", "bit pattern is not a number (hex digits, with or without 0x)"},
      {"0x3f80000g", "bit pattern is not a number (hex digits, with or without 0x)"},
      {"1.0", "bit pattern is not a number (hex digits, with or without 0x)"},
  };
  for (const auto& c : refused) {
    const auto parsed = parse_binary32_bits(c.text);
    EXPECT_FALSE(parsed.ok) << c.text;
    EXPECT_EQ(parsed.error, c.why) << c.text;
  }
}

TEST(EvaluatorArguments, TellsNegativeNumbersFromOptions) {
  // What follows the dash decides: a digit, a point, inf or nan makes a number. A lone dash is
  // also classed with the numbers, so it is not taken for an option.
  for (const char* number : {"5", "-34.5", "-.5", "-inf", "-nan", "-0x1p3", "-"}) {
    EXPECT_TRUE(looks_like_number(number)) << number;
  }
  // The double dash that ends the options must not pass for a number, nor may an option letter
  // after a single dash.
  for (const char* option : {"-r", "--bits", "--", "-h"}) EXPECT_FALSE(looks_like_number(option)) << option;
}

}  // namespace
}  // namespace tgammaf_tests
