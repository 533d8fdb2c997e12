// SPDX-License-Identifier: MIT
// Reference binary64 -> binary32 rounding: integer arithmetic only, no FPU conversion.
#include "binary32_rounding.h"

#include "binary32_constants.h"
#include "fp_flags.h"

namespace tgammaf_tools {
namespace {

// Rounds a binary64 bit pattern to binary32 with integer operations, so the host's rounding mode
// and flags play no part. The input is split into an integer significand and a power of two; the
// target exponent then fixes how many low bits round_shifted drops, and rounds_away decides
// whether what is left goes up by one. Results below the normal range share one fixed quantum,
// while the others keep 24 bits and may carry into the next exponent or overflow. NaNs leave early
// through the processor's own rule.
constexpr std::uint32_t binary32_sign = binary32::sign_bit;
constexpr std::uint32_t binary32_infinity = binary32::infinity;
constexpr std::uint32_t binary32_max_finite = binary32::max_finite;
constexpr int binary32_min_normal_exponent = binary32::min_normal_exponent;
constexpr int binary32_max_exponent = binary32::max_exponent;
constexpr int binary32_min_quantum_exponent = binary32::min_quantum_exponent;

// Whether the truncated significand must be incremented.
bool rounds_away(rounding_direction direction, bool negative, bool kept_odd, bool above_half, bool at_half,
                 bool inexact) {
  // Nearest breaks ties to even: a kept value of 5 with exactly half dropped becomes 6, while 4
  // stays 4. The directed modes act on the magnitude, so upward increments only positive values
  // and downward only negative ones.
  switch (direction) {
    case rounding_direction::to_nearest: return above_half || (at_half && kept_odd);
    case rounding_direction::toward_zero: return false;
    case rounding_direction::upward: return inexact && !negative;
    case rounding_direction::downward: return inexact && negative;
  }
  return false;
}

struct scaled_rounding {
  std::uint64_t kept;  // significand / 2^shift, rounded
  bool inexact;
};

// Rounds significand * 2^-shift to an integer in `direction`; shift > 0.
scaled_rounding round_shifted(std::uint64_t significand, int shift, rounding_direction direction, bool negative) {
  std::uint64_t kept = 0;
  bool above_half = false;
  bool at_half = false;
  bool inexact = significand != 0;
  // Shifting a 64-bit integer by 64 or more is undefined, and tiny inputs do get there: a binary64
  // subnormal arrives with shift 925. They keep 0 and stay inexact, so a directed mode can still
  // lift them to 1.
  if (shift < 64) {
    kept = significand >> shift;
    const std::uint64_t remainder = significand - (kept << shift);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    above_half = remainder > half;
    at_half = remainder == half;
    inexact = remainder != 0;
  }
  // A significand below 2^53 is always less than half of 2^64 or more.
  if (rounds_away(direction, negative, (kept & 1u) != 0, above_half, at_half, inexact)) ++kept;
  return {kept, inexact};
}

std::uint32_t overflowed_bits(rounding_direction direction, bool negative) {
  // A direction that points back towards zero stops at the largest finite value: upward turns a
  // huge negative input into -max_finite, not -infinity.
  bool to_infinity = true;
  switch (direction) {
    case rounding_direction::to_nearest: to_infinity = true; break;
    case rounding_direction::toward_zero: to_infinity = false; break;
    case rounding_direction::upward: to_infinity = !negative; break;
    case rounding_direction::downward: to_infinity = negative; break;
  }
  const std::uint32_t sign = negative ? binary32_sign : 0u;
  return sign | (to_infinity ? binary32_infinity : binary32_max_finite);
}

int highest_bit(std::uint64_t v) { return 63 - __builtin_clzll(v); }

}  // namespace

binary32_result round_binary64_to_binary32_any(std::uint64_t binary64_bits, rounding_direction direction,
                                               tininess rule) {
  const bool negative = (binary64_bits >> 63) != 0;
  const std::uint32_t sign = negative ? binary32_sign : 0u;
  const int biased_exponent = static_cast<int>((binary64_bits >> 52) & 0x7ffu);
  const std::uint64_t fraction = binary64_bits & 0xfffffffffffffu;

  if (biased_exponent == 0x7ff) {
    if (fraction == 0) return {sign | binary32_infinity, 0u};
    return platform_narrowed_nan(binary64_bits);
  }
  // Zeros must leave here, because highest_bit relies on __builtin_clzll, which is undefined for
  // 0.
  if (biased_exponent == 0 && fraction == 0) return {sign, 0u};

  // value = significand * 2^quantum_exponent, with 2^exponent <= value < 2^(exponent+1)
  const std::uint64_t significand = biased_exponent == 0 ? fraction : (fraction | 0x10000000000000u);
  // 1075 is the bias 1023 plus 52 fraction bits: 1.0 has biased exponent 1023, so its significand
  // 2^52 is scaled by 2^-52 and exponent becomes 0.
  const int quantum_exponent = biased_exponent == 0 ? -1074 : biased_exponent - 1075;
  const int exponent = quantum_exponent + highest_bit(significand);

  const bool subnormal_range = exponent < binary32_min_normal_exponent;
  const int target_quantum = subnormal_range ? binary32_min_quantum_exponent : exponent - 23;
  const scaled_rounding r = round_shifted(significand, target_quantum - quantum_exponent, direction, negative);

  unsigned flags = r.inexact ? unsigned{flag_inexact} : 0u;
  if (subnormal_range) {
    bool tiny = true;
    // Only values in [2^-127, 2^-126) can round up to 2^-126. For (2^53 - 1) * 2^-179 to nearest,
    // the 24-bit result carries to 2^24, so the value is not tiny and raises inexact without
    // underflow.
    if (rule == tininess::after_rounding && exponent == binary32_min_normal_exponent - 1) {
      // Rounded to 24 bits without an exponent bound, does the value reach 2^-126?
      const scaled_rounding unbounded =
          round_shifted(significand, exponent - 23 - quantum_exponent, direction, negative);
      tiny = unbounded.kept < (std::uint64_t{1} << 24);
    }
    if (tiny && r.inexact) flags |= flag_underflow;
    // kept <= 2^23; 2^23 encodes the smallest normal number.
    return {sign | static_cast<std::uint32_t>(r.kept), flags};
  }

  int rounded_exponent = exponent;
  std::uint64_t kept = r.kept;
  // Rounding up 0xffffff gives 2^24, one bit too many; halving it is exact and moves the value to
  // the next exponent.
  if (kept == (std::uint64_t{1} << 24)) {
    kept >>= 1;
    ++rounded_exponent;
  }
  if (rounded_exponent > binary32_max_exponent) {
    // Inexact is added explicitly because a value such as 2^200 drops no bits in round_shifted.
    return {overflowed_bits(direction, negative), flags | flag_overflow | flag_inexact};
  }
  const auto biased = static_cast<std::uint32_t>(rounded_exponent + 127);
  return {sign | (biased << 23) | (static_cast<std::uint32_t>(kept) & 0x7fffffu), flags};
}

}  // namespace tgammaf_tools
