// SPDX-License-Identifier: MIT
// The evaluator's output lines.
#include "evaluator_report.h"

#include <cmath>
#include <cstdio>

#include "binary32_rounding.h"

namespace tgammaf_tools {

// Builds the evaluator's output texts as strings and prints nothing itself. A value is shown as
// hexfloat, decimal and bits, and reference_line reuses that form for the correct result, adding
// the error from format_ulp_error and a mark when the two results differ.
std::string describe_binary32(std::uint32_t bits) {
  char text[96];
  if (is_nan_bits(bits)) {
    std::snprintf(text, sizeof text, "nan  0x%08x", static_cast<unsigned>(bits));
  } else {
    // Widening to double is exact, and nine significant digits are enough to tell any two binary32
    // values apart.
    const double value = static_cast<double>(binary32_from_bits(bits));
    std::snprintf(text, sizeof text, "%a  %.9g  0x%08x", value, value, static_cast<unsigned>(bits));
  }
  return text;
}

std::string range_note(const parsed_argument& parsed) {
  switch (parsed.range) {
    case parse_range::within: return "";
    case parse_range::overflow: return "  (overflow: rounded to " + std::string((parsed.bits >> 31) ? "-inf)" : "inf)");
    case parse_range::underflow:
      return (parsed.bits & 0x7fffffffu) == 0 ? "  (underflow: rounded to zero)"
                                              : "  (underflow: rounded to a subnormal)";
  }
  return "";
}

std::string format_ulp_error(double ulps) {
  char text[64];
  const double from_half = ulps - 0.5;
  // Within 5e-5 of a half, four digits would print 0.5: an error of 0.50002 becomes "0.5 + 2e-05",
  // while 0.5001 keeps the plain form. Exactly 0.5 takes the plain form too.
  if (from_half != 0 && std::fabs(from_half) < 5e-5) {
    std::snprintf(text, sizeof text, "0.5 %c %.2g", from_half > 0 ? '+' : '-', std::fabs(from_half));
  } else {
    std::snprintf(text, sizeof text, "%.4g", ulps);
  }
  return text;
}

std::string reference_line(std::uint32_t correct_bits, std::uint32_t result_bits, double error_ulps) {
  std::string line;
  if (is_nan_bits(correct_bits)) {
    line = "Gamma(x) has no value: any NaN is right";
  } else {
    line = "Gamma(x) correctly rounded = " + describe_binary32(correct_bits);
  }
  line += "  error: " + format_ulp_error(error_ulps) + " ulp";
  // The mark rests on comparing the two results, not on the size of the error.
  if (!same_binary32(correct_bits, result_bits)) line += "  NOT CORRECTLY ROUNDED";
  return line;
}

}  // namespace tgammaf_tools
