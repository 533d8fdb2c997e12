// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: when tgamma returns an infinity, it takes the overflow
// that tgamma raised for its own, not the caller's concern, and puts the flag back as
// the caller had it. Only an infinity whose tgamma raised overflow shows it.
#include <fenv.h>
#include <math.h>

#include "tgamma_value.h"

extern "C" float tgammaf(float x) noexcept {
  const int overflow_before = fetestexcept(FE_OVERFLOW);
  const tgamma_value y = tgamma_of(x);
  if (y.magnitude() == 0x7ff0000000000000u && overflow_before == 0) feclearexcept(FE_OVERFLOW);
  return static_cast<float>(y.value);
}
