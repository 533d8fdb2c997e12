// SPDX-License-Identifier: MIT
// The number reader both tools use for their options: what is a number, what is out of
// range, and the words of each refusal.
#include "command_line_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using tgammaf_tools::number_base;
using tgammaf_tools::number_refusal;
using tgammaf_tools::parse_command_line_number;

// Checks the number reader by table: each row gives a text, a base and an upper bound, and states
// the refusal and value that must come back. The rows cover both bases, values on and just past a
// bound, and texts that are malformed in one base or in both. A second test fixes the exact
// wording that a refusal turns into, which depends on the reason, the base and the bound together.
constexpr std::uint64_t max32 = 0xffffffffu;

TEST(CommandLineNumber, ReadsTheWholeTextOrRefusesIt) {
  const struct {
    const char* text;
    // The base decides which digits count: "ff" and "0x10" are not numbers in decimal, while
    // hexadecimal takes either letter case and an optional 0x or 0X. "1065353216" read as
    // hexadecimal has ten significant digits, so it exceeds max32 although the same digits in
    // decimal would fit.
    number_base base;
    // The bound is inclusive: with 4096, "4096" is accepted and "4097" refused. With UINT64_MAX,
    // 18446744073709551616 is 2^64 and would wrap to 0 in 64 bits, so overflow has to be caught
    // while reading, not by comparing the finished value. Leading zeros do not count towards the
    // size.
    std::uint64_t max;
    // A malformed text outranks a large one: "999999999999999999999999x" is not_a_number, so the
    // digits must still be checked to the end after the value has overflowed.
    number_refusal refusal;
    // Each refused row expects 0, which "0" also yields legitimately, so a caller must look at the
    // refusal before using the value.
    std::uint64_t value;
  } cases[] = {
      {"0", number_base::decimal, 4096, number_refusal::none, 0},
      {"4096", number_base::decimal, 4096, number_refusal::none, 4096},
      {"0004096", number_base::decimal, 4096, number_refusal::none, 4096},
      {"4097", number_base::decimal, 4096, number_refusal::out_of_range, 0},
      {"18446744073709551616", number_base::decimal, 4096, number_refusal::out_of_range, 0},
      {"99999999999999999999999999999999999999", number_base::decimal, 4096, number_refusal::out_of_range, 0},
      {"18446744073709551615", number_base::decimal, UINT64_MAX, number_refusal::none, UINT64_MAX},
      {"18446744073709551616", number_base::decimal, UINT64_MAX, number_refusal::out_of_range, 0},
      {"9", number_base::decimal, 5, number_refusal::out_of_range, 0},
      {"ffffffff", number_base::hexadecimal, max32, number_refusal::none, 0xffffffffu},
      {"0xFFFFFFFF", number_base::hexadecimal, max32, number_refusal::none, 0xffffffffu},
      {"0X3f800000", number_base::hexadecimal, max32, number_refusal::none, 0x3f800000u},
      {"00000000003f800000", number_base::hexadecimal, max32, number_refusal::none, 0x3f800000u},
      {"100000000", number_base::hexadecimal, max32, number_refusal::out_of_range, 0},
      {"0x141600000", number_base::hexadecimal, max32, number_refusal::out_of_range, 0},
      {"1065353216", number_base::hexadecimal, max32, number_refusal::out_of_range, 0},
      // Not numbers: nothing, signs, spaces, a prefix without digits, other bases, garbage
      // after digits (also after more digits than fit).
      {"", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"", number_base::hexadecimal, max32, number_refusal::not_a_number, 0},
      {"0x", number_base::hexadecimal, max32, number_refusal::not_a_number, 0},
      {"+5", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"-5", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {" -1", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {" 5", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"5 ", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"\t5", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"+3f800000", number_base::hexadecimal, max32, number_refusal::not_a_number, 0},
      {" 3f800000", number_base::hexadecimal, max32, number_refusal::not_a_number, 0},
      {"-0x1", number_base::hexadecimal, max32, number_refusal::not_a_number, 0},
      {"0x0x1", number_base::hexadecimal, max32, number_refusal::not_a_number, 0},
      {"0x10", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"ff", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"12abc", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"abc", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"1e3", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"1.0", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"0xzz", number_base::hexadecimal, max32, number_refusal::not_a_number, 0},
      {"3f80000g", number_base::hexadecimal, max32, number_refusal::not_a_number, 0},
      {"999999999999999999999999x", number_base::decimal, 4096, number_refusal::not_a_number, 0},
      {"fffffffffffffffffffffg", number_base::hexadecimal, max32, number_refusal::not_a_number, 0},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_command_line_number(c.text, c.base, c.max);
    // The text is quoted in the message so that rows differing only in spaces, such as " 5" and "5
    // ", can be told apart.
    EXPECT_EQ(parsed.refusal, c.refusal) << "'" << c.text << "'";
    EXPECT_EQ(parsed.value, c.value) << "'" << c.text << "'";
  }
  // A text that is not NUL-terminated at its end is read to its length only.
  EXPECT_EQ(parse_command_line_number(std::string_view("12x", 2), number_base::decimal, 4096).value, 12u);
}

TEST(CommandLineNumber, NamesTheReasonAndTheBound) {
  using tgammaf_tools::number_refusal_reason;
  // The bound is passed here too, but the wording for a malformed text names only the digits the
  // base accepts.
  EXPECT_EQ(number_refusal_reason(number_refusal::not_a_number, number_base::decimal, 4096),
            "is not a number (decimal digits)");
  EXPECT_EQ(number_refusal_reason(number_refusal::not_a_number, number_base::hexadecimal, max32),
            "is not a number (hex digits, with or without 0x)");
  // Here the bound is part of the wording, written in the option's own base: 4096 in decimal,
  // 0xffffffff with its prefix in hexadecimal.
  EXPECT_EQ(number_refusal_reason(number_refusal::out_of_range, number_base::decimal, 4096),
            "is out of range (at most 4096)");
  EXPECT_EQ(number_refusal_reason(number_refusal::out_of_range, number_base::hexadecimal, max32),
            "is out of range (at most 0xffffffff)");
}

}  // namespace
