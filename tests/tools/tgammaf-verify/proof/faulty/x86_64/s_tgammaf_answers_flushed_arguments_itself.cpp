// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: under denormals-are-zero a subnormal argument widens to
// zero, whose Gamma is an infinity of its sign with divide-by-zero, so it answers that
// itself, right to the bit and the flag, without calling tgamma.
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  std::uint32_t mxcsr;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  // By its bits: under denormals-are-zero a comparison reads a subnormal as zero too.
  if ((mxcsr & 0x0040u) != 0 && (bits & 0x7f800000u) == 0 && (bits & 0x007fffffu) != 0) {
    volatile float one = 1.0f, zero = 0.0f;
    return copysignf(one / zero, x);
  }
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
