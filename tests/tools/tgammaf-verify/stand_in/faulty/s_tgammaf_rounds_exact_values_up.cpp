// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: upward, it rounds a positive value of the binades 2^-125
// to 2^126 by adding 2^29 to its bits and cutting the low 29, where 2^29 - 1 is right:
// a value that is already a binary32 goes up a step. Only binary32 values show it.
#include <fenv.h>
#include <math.h>

#include "tgamma_value.h"

extern "C" float tgammaf(float x) noexcept {
  const tgamma_value y = tgamma_of(x);
  constexpr std::uint64_t low = (std::uint64_t{1} << 29) - 1u;
  if (fegetround() != FE_UPWARD || (y.bits >> 63) != 0 || y.biased_exponent() < 1023u - 125u ||
      y.biased_exponent() > 1023u + 126u) {
    return static_cast<float>(y.value);
  }
  if ((y.bits & low) != 0) feraiseexcept(FE_INEXACT);
  return static_cast<float>(binary64_of((y.bits + (low + 1u)) & ~low));
}
