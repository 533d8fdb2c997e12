// SPDX-License-Identifier: MIT
// The evaluator's output lines.
#pragma once

#include <cstdint>
#include <string>

#include "binary32_argument.h"

namespace tgammaf_tools {

// "0x1.8p+4  24  0x41c00000"; a NaN shows its sign in its bits only: "nan  0xffc00000".
std::string describe_binary32(std::uint32_t bits);

// The x line's note on what parsing did to a number beyond the binary32 range:
// "" within it, else "  (overflow: rounded to inf)" and the like.
std::string range_note(const parsed_argument& parsed);

// An error in ulps, with enough digits that an error just above or below half an ulp
// never reads as exactly 0.5: "0.25", "0.5 + 3.1e-09", "0.5 - 2.4e-07", "0.5".
std::string format_ulp_error(double ulps);

// The --mpfr line for a result: Gamma(x) correctly rounded beside it, or, where Gamma
// has no value, that any NaN is right; the error, and a mark when not correctly rounded.
std::string reference_line(std::uint32_t correct_bits, std::uint32_t result_bits, double error_ulps);

}  // namespace tgammaf_tools
