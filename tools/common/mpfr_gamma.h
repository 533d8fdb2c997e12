// SPDX-License-Identifier: MIT
// Gamma from MPFR: the correctly rounded binary32 value and error measures.
#pragma once

#include <cstdint>

#include "rounding_direction.h"

namespace tgammaf_tools {

// False in a build without MPFR, whose functions below then report that and exit.
bool mpfr_gamma_available();

// Gamma(x) correctly rounded to binary32 in `direction`, with binary32's exponent range
// and subnormals. NaN where Gamma has no value (negative integers, -inf, NaN).
std::uint32_t correctly_rounded_gamma_binary32(std::uint32_t x_bits, rounding_direction direction);

// |r - Gamma(x)| in binary32 ulps of Gamma(x); an infinite r counts as 2^128 of its sign.
// 0 when both are NaN or equal infinities, +inf when exactly one is NaN.
double binary32_ulp_error(std::uint32_t x_bits, std::uint32_t r_bits);

// |y - Gamma(x)| in binary64 ulps of Gamma(x). Negative when Gamma(x) is not a finite
// number inside binary64's range, where no such error is defined.
double binary64_ulp_error(std::uint32_t x_bits, double y);

}  // namespace tgammaf_tools
