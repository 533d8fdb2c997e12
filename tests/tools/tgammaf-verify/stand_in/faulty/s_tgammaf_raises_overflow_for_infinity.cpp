// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it takes an infinite value for an overflow and raises
// overflow, where converting an infinity raises nothing. Only infinities show it.
#include <fenv.h>
#include <math.h>

#include "tgamma_value.h"

extern "C" float tgammaf(float x) noexcept {
  const tgamma_value y = tgamma_of(x);
  if (y.magnitude() == 0x7ff0000000000000u) feraiseexcept(FE_OVERFLOW);
  return static_cast<float>(y.value);
}
