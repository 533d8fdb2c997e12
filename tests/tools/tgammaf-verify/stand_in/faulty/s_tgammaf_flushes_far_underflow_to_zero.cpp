// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: a value below 2^-152 goes to zero in every direction,
// with underflow and inexact, where upward (downward, for a negative one) it rounds to
// the least subnormal. Only values beyond binary32's range show it.
#include <fenv.h>
#include <math.h>

#include "tgamma_value.h"

extern "C" float tgammaf(float x) noexcept {
  const tgamma_value y = tgamma_of(x);
  if (y.magnitude() == 0 || y.biased_exponent() >= 1023u - 152u) return static_cast<float>(y.value);
  feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
  return binary32_of(static_cast<std::uint32_t>(y.bits >> 32) & 0x80000000u);
}
