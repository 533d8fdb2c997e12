// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: to nearest, it rounds a value of the binades 2^-125 to
// 2^126 that lies halfway between two binary32 values away from zero, not to the even
// one. Only the midpoints themselves show it; one binary64 ulp off, it rounds right.
#include <fenv.h>
#include <math.h>

#include "tgamma_value.h"

extern "C" float tgammaf(float x) noexcept {
  const tgamma_value y = tgamma_of(x);
  constexpr std::uint64_t low = (std::uint64_t{1} << 29) - 1u;
  constexpr std::uint64_t half = std::uint64_t{1} << 28;
  if (fegetround() != FE_TONEAREST || (y.bits & low) != half || y.biased_exponent() < 1023u - 125u ||
      y.biased_exponent() > 1023u + 126u) {
    return static_cast<float>(y.value);
  }
  feraiseexcept(FE_INEXACT);
  return static_cast<float>(binary64_of((y.bits + half) & ~low));
}
