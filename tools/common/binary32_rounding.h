// SPDX-License-Identifier: MIT
// Reference rounding of binary64 to binary32 in integer arithmetic, with IEEE 754 flags.
#pragma once

#include <cstdint>
#include <cstring>

#include "binary32_constants.h"
#include "fp_flags.h"
#include "rounding_direction.h"

namespace tgammaf_tools {

// When underflow's "tiny" is decided: x86 looks at the value rounded to 24 bits with an
// unbounded exponent, PowerPC at the exact value.
enum class tininess { after_rounding, before_rounding };

// The target's rule; each supported processor has its own definition.
tininess platform_tininess();

struct binary32_result {
  std::uint32_t bits;
  unsigned flags;  // fp_flag bits that the conversion raises
};

struct binary64_result {
  std::uint64_t bits;
  unsigned flags;  // fp_flag bits that the conversion raises
};

// What this processor's binary32 -> binary64 widening gives for a NaN: x86's cvtss2sd
// quiets a signalling one and raises invalid, PowerPC only re-encodes it.
binary64_result platform_widened_nan(std::uint32_t binary32_nan_bits);

// What this processor's binary64 -> binary32 conversion gives for a NaN (the payload
// rule differs between processors: some keep its top bits, some return one canonical NaN).
binary32_result platform_narrowed_nan(std::uint64_t binary64_nan_bits);

// Every case: zeros, subnormal ranges, overflow, infinities, NaNs.
binary32_result round_binary64_to_binary32_any(std::uint64_t binary64_bits, rounding_direction direction,
                                               tininess rule);

// The IEEE 754 conversion of the binary64 value with bits `binary64_bits` to binary32 in
// direction `direction`. NaNs follow the processor's rule, platform_narrowed_nan. Values that stay in binary32's normal
// range, the sweep's common case, are rounded inline.
inline binary32_result round_binary64_to_binary32(std::uint64_t binary64_bits, rounding_direction direction,
                                                  tininess rule) {
  const auto biased = static_cast<unsigned>((binary64_bits >> 52) & 0x7ffu);
  // 2^-126 <= |v| < 2^127: no underflow, and no overflow even when rounded up.
  if (biased - 897u < 253u) {
    const bool negative = (binary64_bits >> 63) != 0;
    auto magnitude = static_cast<std::uint32_t>(((biased - 896u) << 23) |
                                                static_cast<std::uint32_t>((binary64_bits >> 29) & 0x7fffffu));
    const auto remainder = static_cast<std::uint32_t>(binary64_bits & 0x1fffffffu);
    bool up = false;
    switch (direction) {
      case rounding_direction::to_nearest:
        up = remainder > 0x10000000u || (remainder == 0x10000000u && (magnitude & 1u) != 0);
        break;
      case rounding_direction::toward_zero: break;
      case rounding_direction::upward: up = remainder != 0 && !negative; break;
      case rounding_direction::downward: up = remainder != 0 && negative; break;
    }
    magnitude += up ? 1u : 0u;  // a carry into the exponent is the right encoding
    return {(negative ? binary32::sign_bit : 0u) | magnitude, remainder != 0 ? unsigned{flag_inexact} : 0u};
  }
  return round_binary64_to_binary32_any(binary64_bits, direction, rule);
}

// Rounding without the flags, for interval tests: only the value bits.
inline std::uint32_t rounded_binary32_bits(std::uint64_t binary64_bits, rounding_direction direction) {
  return round_binary64_to_binary32(binary64_bits, direction, tininess::before_rounding).bits;
}

inline std::uint32_t bits_of(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
inline std::uint64_t bits_of(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}
inline float binary32_from_bits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}
inline double binary64_from_bits(std::uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// Bit-pattern predicates; they stay true under -ffinite-math-only, unlike isnan.
inline bool is_nan_bits(std::uint32_t u) { return (u & binary32::magnitude_mask) > binary32::infinity; }
inline bool is_nan_bits(std::uint64_t u) { return (u & binary64::magnitude_mask) > binary64::infinity; }

// Equal bit patterns, or both NaN: for values, where a NaN's payload carries no meaning.
inline bool same_binary32(std::uint32_t a, std::uint32_t b) { return a == b || (is_nan_bits(a) && is_nan_bits(b)); }

}  // namespace tgammaf_tools
