// SPDX-License-Identifier: MIT
// The correctly rounded binary32 Gamma for the sweep.
#include "accuracy/gamma_oracle.h"

#include <cmath>
#include <limits>

#include "binary32_constants.h"
#include "binary32_rounding.h"
#include "mpfr_gamma.h"

namespace tgammaf_verify {

using tgammaf_tools::rounding_direction;

namespace {

// Finds the correctly rounded Gamma in stages of rising cost: rules that need only x, then
// tgamma's value with the margin on both sides, then MPFR. The special ranges of x are recognised
// on bit patterns, by predicates that the rounding and the error estimate share, so a changed
// limit affects both. estimated_ulp_error makes no MPFR call and takes tgamma's value as the truth
// outside those ranges.
constexpr std::uint32_t nan32 = tgammaf_tools::binary32::canonical_nan;
constexpr std::uint32_t minus_fifty = 0xc2480000u;
constexpr std::uint32_t thirty_six = 0x42100000u;
constexpr std::uint32_t max32 = tgammaf_tools::binary32::max_finite;
constexpr std::uint32_t inf32 = tgammaf_tools::binary32::infinity;

// Sign of Gamma at a negative non-integer x: (-1)^n with n = ceil(-x).
bool gamma_is_negative_below_zero(std::uint32_t x_bits) {
  const float magnitude = tgammaf_tools::binary32_from_bits(x_bits & tgammaf_tools::binary32::magnitude_mask);
  // For x = -50.5 truncation gives 50, so n = 51 is odd and Gamma is negative. An integer x would
  // get the wrong n; callers exclude those first, which also keeps the magnitude below 2^23 and
  // the cast in range.
  const auto n = static_cast<std::uint32_t>(magnitude) + 1u;  // truncation: exact in any direction
  return (n & 1u) != 0;
}

// The exact value is nonzero but below half the smallest subnormal, so only rounding away from
// zero yields that subnormal. A result of zero keeps the sign of Gamma.
std::uint32_t round_far_below_subnormals(bool negative, rounding_direction direction) {
  switch (direction) {
    case rounding_direction::to_nearest:
    case rounding_direction::toward_zero: return negative ? tgammaf_tools::binary32::sign_bit : 0u;
    case rounding_direction::upward: return negative ? tgammaf_tools::binary32::sign_bit : 0x00000001u;
    case rounding_direction::downward: return negative ? 0x80000001u : 0u;
  }
  return nan32;
}

}  // namespace

bool is_negative_integer_or_minus_infinity(std::uint32_t x_bits) {
  if ((x_bits >> 31) == 0) return false;
  const std::uint32_t magnitude = x_bits & tgammaf_tools::binary32::magnitude_mask;
  if (magnitude == 0 || magnitude > tgammaf_tools::binary32::infinity) return false;  // -0 is a pole of its own; NaN
  const int exponent = static_cast<int>(magnitude >> 23) - 127;
  if (exponent < 0) return false;
  // From 2^23 up binary32 has no fraction bits, and minus infinity passes here too. Returning now
  // also keeps the shift count below positive.
  if (exponent >= 23) return true;
  // The mask covers the fraction bits. For -2.5 the exponent is 1 and the mask 0x3fffff, which
  // leaves 0x200000, so it is no integer; -3 leaves 0.
  return (magnitude & ((1u << (23 - exponent)) - 1u)) == 0;
}

// Positive floats order as their bit patterns do, and the upper limit shuts out infinity, NaNs and
// every negative x.
bool is_far_above_the_range(std::uint32_t x_bits) { return x_bits >= thirty_six && x_bits < inf32; }

bool is_far_below_the_subnormals(std::uint32_t x_bits) {
  return (x_bits >> 31) != 0 &&
         (x_bits & tgammaf_tools::binary32::magnitude_mask) > (minus_fifty & tgammaf_tools::binary32::magnitude_mask) &&
         !is_negative_integer_or_minus_infinity(x_bits) && !tgammaf_tools::is_nan_bits(x_bits);
}

std::optional<std::uint32_t> gamma_by_exact_rule(std::uint32_t x_bits, rounding_direction direction) {
  if (tgammaf_tools::is_nan_bits(x_bits) || is_negative_integer_or_minus_infinity(x_bits)) return nan32;
  if ((x_bits & tgammaf_tools::binary32::magnitude_mask) == 0)
    return (x_bits & tgammaf_tools::binary32::sign_bit) | inf32;  // poles at +-0
  if (x_bits == inf32) return inf32;
  if (is_far_above_the_range(x_bits)) {
    const bool to_infinity = direction == rounding_direction::to_nearest || direction == rounding_direction::upward;
    // Gamma is finite here, so the directions that round a positive value down stop at the largest
    // finite number.
    return to_infinity ? inf32 : max32;
  }
  if (is_far_below_the_subnormals(x_bits)) {
    return round_far_below_subnormals(gamma_is_negative_below_zero(x_bits), direction);
  }
  return std::nullopt;
}

oracle_answer correctly_rounded_gamma(std::uint32_t x_bits, std::uint64_t y_bits, rounding_direction direction) {
  if (const auto settled = gamma_by_exact_rule(x_bits, direction)) return {*settled, decision::special_case};

  // Every value within the margin of y rounds the same way: so does Gamma(x).
  const std::uint64_t sign = y_bits & tgammaf_tools::binary64::sign_bit;
  const std::uint64_t magnitude = y_bits & tgammaf_tools::binary64::magnitude_mask;
  // The first test keeps the subtraction below from wrapping past zero; the second keeps the upper
  // end finite and rejects an infinite or NaN y. Such values go to MPFR.
  if (magnitude > tgamma_error_margin_ulps &&
      magnitude + tgamma_error_margin_ulps < tgammaf_tools::binary64::infinity) {
    // One step in the pattern is one binary64 ulp, even across a power of two. A normal binary32
    // quantum spans 2^29 of them, so a window of 2048 rarely straddles a rounding boundary.
    const std::uint32_t low =
        tgammaf_tools::rounded_binary32_bits(sign | (magnitude - tgamma_error_margin_ulps), direction);
    const std::uint32_t high =
        tgammaf_tools::rounded_binary32_bits(sign | (magnitude + tgamma_error_margin_ulps), direction);
    if (low == high) return {low, decision::tgamma_margin};
  }
  return {tgammaf_tools::correctly_rounded_gamma_binary32(x_bits, direction), decision::mpfr};
}

double estimated_ulp_error(std::uint32_t x_bits, std::uint64_t y_bits, std::uint32_t r_bits) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const bool r_nan = tgammaf_tools::is_nan_bits(r_bits);
  if (tgammaf_tools::is_nan_bits(x_bits) || is_negative_integer_or_minus_infinity(x_bits))
    return r_nan ? 0.0 : infinity;
  if (r_nan) return infinity;
  const double r = (r_bits & tgammaf_tools::binary32::magnitude_mask) == tgammaf_tools::binary32::infinity
                       ? std::copysign(0x1p128, tgammaf_tools::binary32_from_bits(r_bits))
                       : static_cast<double>(tgammaf_tools::binary32_from_bits(r_bits));
  if ((x_bits & tgammaf_tools::binary32::magnitude_mask) == 0 || x_bits == tgammaf_tools::binary32::infinity) {
    const std::uint32_t pole = x_bits == tgammaf_tools::binary32::infinity
                                   ? tgammaf_tools::binary32::infinity
                                   : ((x_bits & tgammaf_tools::binary32::sign_bit) | tgammaf_tools::binary32::infinity);
    return r_bits == pole ? 0.0 : infinity;
  }
  // The direction is not known here, so either possible rounding of an overflow counts as no
  // error.
  if (is_far_above_the_range(x_bits)) return (r_bits == inf32 || r_bits == max32) ? 0.0 : infinity;
  // Gamma is taken as zero, so a result of 0x00000001 counts as one ulp.
  if (is_far_below_the_subnormals(x_bits)) return std::fabs(r) * 0x1p149;
  const double y = tgammaf_tools::binary64_from_bits(y_bits);
  if (!std::isfinite(y)) return infinity;
  if (std::fabs(y) > 0x1.fffffep127 && std::signbit(y) == std::signbit(r) && std::fabs(r) >= 0x1.fffffep127) {
    return 0.0;  // beyond the range both the infinity and the largest finite value are roundings
  }
  // The binary32 quantum at |y|: 2^(exponent - 23), never below 2^-149.
  const int exponent = static_cast<int>((y_bits >> 52) & 0x7ffu) - 1023;
  const int quantum = std::max(exponent - 23, -149);
  // Writing the exponent field directly gives an exact power of two: for |y| in [1, 2) quantum is
  // -23 and the field 1046, which is 2^23.
  const double inverse_quantum = tgammaf_tools::binary64_from_bits(static_cast<std::uint64_t>(1023 - quantum) << 52);
  return std::fabs(r - y) * inverse_quantum;
}

}  // namespace tgammaf_verify
