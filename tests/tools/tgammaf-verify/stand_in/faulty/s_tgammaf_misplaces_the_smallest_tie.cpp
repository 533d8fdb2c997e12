// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: to nearest, it flushes to zero every value below three
// quarters of the least subnormal, where only those up to half of it round to zero.
// Only the thresholds just above that half show it.
#include <fenv.h>
#include <math.h>

#include "tgamma_value.h"

extern "C" float tgammaf(float x) noexcept {
  const tgamma_value y = tgamma_of(x);
  constexpr std::uint64_t three_quarters_of_the_least = 0x3698000000000000u;  // 0x1.8p-150
  if (fegetround() != FE_TONEAREST || y.magnitude() == 0 || y.magnitude() >= three_quarters_of_the_least) {
    return static_cast<float>(y.value);
  }
  feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
  return binary32_of(static_cast<std::uint32_t>(y.bits >> 32) & 0x80000000u);
}
