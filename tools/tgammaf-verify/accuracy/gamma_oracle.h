// SPDX-License-Identifier: MIT
// Gamma(x) correctly rounded to binary32, decided cheaply from tgamma's binary64 value
// where that value is far from a rounding boundary, and by MPFR where it is not.
#pragma once

#include <cstdint>
#include <optional>

#include "rounding_direction.h"

namespace tgammaf_verify {

// The error bound assumed of the platform's tgamma, in binary64 ulps. The largest error
// seen over a large random sample (--check-bound) is far below it.
constexpr std::uint64_t tgamma_error_margin_ulps = 1024;

// How the answer was found: from the bounds of Gamma (poles, NaNs, far beyond the range),
// from tgamma's value with the margin around it, or by MPFR.
enum class decision { special_case, tgamma_margin, mpfr };

struct oracle_answer {
  std::uint32_t bits;
  decision decided_by;
};

// Gamma(x) correctly rounded where exact rules settle it, without any value of Gamma:
// NaN, the poles, the infinities, x >= 36 and non-integer x < -50. Empty elsewhere.
std::optional<std::uint32_t> gamma_by_exact_rule(std::uint32_t x_bits, tgammaf_tools::rounding_direction direction);

// Gamma(x) correctly rounded to binary32 in `direction`. y_bits: what the platform's
// tgamma returned for x in that direction, as the cheap first guess.
oracle_answer correctly_rounded_gamma(std::uint32_t x_bits, std::uint64_t y_bits,
                                      tgammaf_tools::rounding_direction direction);

// |r - Gamma(x)| in binary32 ulps, with Gamma(x) taken as y; an infinite r counts as 2^128.
double estimated_ulp_error(std::uint32_t x_bits, std::uint64_t y_bits, std::uint32_t r_bits);

bool is_negative_integer_or_minus_infinity(std::uint32_t x_bits);

// From 36 up, Gamma(x) >= 35! > 1.03e40, beyond binary32's range.
bool is_far_above_the_range(std::uint32_t x_bits);

// Below -50, |Gamma(x)| < pi 2^17 / 50! < 2^-151 for every non-integer binary32 x.
bool is_far_below_the_subnormals(std::uint32_t x_bits);

}  // namespace tgammaf_verify
