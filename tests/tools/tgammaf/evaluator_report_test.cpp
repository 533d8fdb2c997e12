// SPDX-License-Identifier: MIT
// The evaluator's output: NaNs, range notes, errors near half an ulp, bounded quoting.
#include "evaluator_report.h"

#include <gtest/gtest.h>

#include <string>

#include "bounded_quote.h"

namespace tgammaf_tests {
namespace {

using namespace tgammaf_tools;

TEST(EvaluatorReport, DescribesValuesAndNaNsByTheirBits) {
  // A number is shown in hexfloat, in decimal to at most nine digits, enough to tell any two
  // binary32 values apart, and as bits. A NaN has only its bits, without a sign in front, and the
  // signalling 0x7f800001 must come out unquieted.
  const struct {
    std::uint32_t bits;
    const char* text;
  } cases[] = {
      {0x41c00000, "0x1.8p+4  24  0x41c00000"}, {0x80000001, "-0x1p-149  -1.40129846e-45  0x80000001"},
      {0xff800000, "-inf  -inf  0xff800000"},   {0x7fc00000, "nan  0x7fc00000"},
      {0xffc00000, "nan  0xffc00000"},          {0x7f800001, "nan  0x7f800001"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe_binary32(c.bits), c.text);
}

TEST(EvaluatorReport, NotesWhatParsingDidBeyondTheRange) {
  // The note is chosen from the event and the resulting bits together: an underflow to 0x80000000
  // is a zero, one to 0x00000001 a subnormal. The sign is told for an infinity but not for a zero.
  const struct {
    parsed_argument parsed;
    const char* note;
  } cases[] = {
      {{true, 0x40a00000, {}, parse_range::within}, ""},
      {{true, 0x7f800000, {}, parse_range::overflow}, "  (overflow: rounded to inf)"},
      {{true, 0xff800000, {}, parse_range::overflow}, "  (overflow: rounded to -inf)"},
      {{true, 0x80000000, {}, parse_range::underflow}, "  (underflow: rounded to zero)"},
      {{true, 0x00000001, {}, parse_range::underflow}, "  (underflow: rounded to a subnormal)"},
  };
  for (const auto& c : cases) EXPECT_EQ(range_note(c.parsed), c.note) << std::hex << c.parsed.bits;
}

// An incorrectly rounded result has an error above half an ulp: it must never print as 0.5.
TEST(EvaluatorReport, ErrorsNearHalfAnUlpShowTheirSide) {
  // To four digits 0.50004 would read as 0.5, so it is written as an offset from one half; 0.5001
  // already shows its side and is printed plainly. 2^-40 is about 9.1e-13.
  const struct {
    double ulps;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {0.25, "0.25"},
      {0.5, "0.5"},
      {0.5 + 0x1p-40, "0.5 + 9.1e-13"},
      {0.5 - 1.9e-9, "0.5 - 1.9e-09"},
      {0.50004, "0.5 + 4e-05"},
      {0.5001, "0.5001"},
      {1.0, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_ulp_error(c.ulps), c.text) << c.ulps;
}

TEST(EvaluatorReport, ReferenceLineShowsAgreementOfNaNs) {
  // The correct result comes first, then the one under test. The two NaNs differ in sign and still
  // agree, while a number in place of a NaN has an infinite error.
  EXPECT_EQ(reference_line(0xffc00000, 0x7fc00000, 0.0), "Gamma(x) has no value: any NaN is right  error: 0 ulp");
  EXPECT_EQ(reference_line(0xffc00000, 0x3f800000, 1.0 / 0.0),
            "Gamma(x) has no value: any NaN is right  error: inf ulp  NOT CORRECTLY ROUNDED");
  EXPECT_EQ(reference_line(0x41c00000, 0x41c00001, 1.0),
            "Gamma(x) correctly rounded = 0x1.8p+4  24  0x41c00000  error: 1 ulp  NOT CORRECTLY ROUNDED");
}

TEST(EvaluatorReport, QuotesABoundedPrefix) {
  EXPECT_EQ(bounded_quote("foo"), "'foo'");
  // Exactly 40 characters still fit whole. Beyond that the quote is cut, and the full length
  // follows it.
  EXPECT_EQ(bounded_quote(std::string(40, 'a')), "'" + std::string(40, 'a') + "'");
  EXPECT_EQ(bounded_quote(std::string(100000, 'a')), "'" + std::string(40, 'a') + "...' (100000 characters)");
  EXPECT_EQ(bounded_quote("abcdef", 3), "'abc...' (6 characters)");
}

}  // namespace
}  // namespace tgammaf_tests
