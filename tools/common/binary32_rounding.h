// Reference rounding of binary64 to binary32 in integer arithmetic, with IEEE 754 flags.
#pragma once

#include <cstdint>
#include <cstring>

#include "rounding_direction.h"

namespace tgammaf_tools {

// When underflow's "tiny" is decided: x86 looks at the value rounded to 24 bits with an
// unbounded exponent, PowerPC at the exact value.
enum class tininess { after_rounding, before_rounding };

// The target's rule; each supported processor has its own definition.
tininess platform_tininess();

// Whether widening a signalling binary32 NaN quiets it and raises invalid (x86's cvtss2sd)
// or only re-encodes it, as PowerPC does when it loads a single into a register.
bool platform_widening_quiets_signaling_nan();

struct binary32_result {
  std::uint32_t bits;
  unsigned flags;  // fp_flag bits that the conversion raises
};

// The IEEE 754 conversion of the binary64 value with bits `binary64_bits` to binary32 in
// direction `direction`. NaNs keep the leading payload bits and come out quiet; a
// signalling one raises invalid.
binary32_result round_binary64_to_binary32(std::uint64_t binary64_bits, rounding_direction direction,
                                           tininess rule);

// Rounding without the flags, for interval tests: only the value bits.
std::uint32_t rounded_binary32_bits(std::uint64_t binary64_bits, rounding_direction direction);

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
inline bool is_nan_bits(std::uint32_t u) { return (u & 0x7fffffffu) > 0x7f800000u; }
inline bool is_nan_bits(std::uint64_t u) { return (u & 0x7fffffffffffffffu) > 0x7ff0000000000000u; }

// Equal bit patterns, or both NaN.
inline bool same_binary32(std::uint32_t a, std::uint32_t b) {
  return a == b || (is_nan_bits(a) && is_nan_bits(b));
}

}  // namespace tgammaf_tools
