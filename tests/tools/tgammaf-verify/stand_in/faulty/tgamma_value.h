// SPDX-License-Identifier: MIT
// What the stand-in's faulty tgammaf builds start from: tgamma's value, stored as a
// double (on x87 the store rounds st(0) in the caller's direction, as the C interface
// has it), and its bits.
#pragma once

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

struct tgamma_value {
  double value;
  std::uint64_t bits;
  unsigned biased_exponent() const { return static_cast<unsigned>((bits >> 52) & 0x7ffu); }
  std::uint64_t magnitude() const { return bits & ~(std::uint64_t{1} << 63); }
};

inline tgamma_value tgamma_of(float x) {
  volatile double y = tgamma_public_symbol(static_cast<double>(x));
  tgamma_value v{y, 0};
  std::memcpy(&v.bits, &v.value, sizeof v.bits);
  return v;
}

// A double or float from its bits.
inline double binary64_of(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
inline float binary32_of(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
