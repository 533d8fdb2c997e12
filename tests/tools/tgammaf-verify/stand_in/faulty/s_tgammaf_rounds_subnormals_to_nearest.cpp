// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: toward zero, it converts a value of the subnormal range
// (2^-148 up to 2^-127) to nearest, as a special path for subnormal results that forgot
// the direction. Only subnormal results show it.
#include <fenv.h>
#include <math.h>

#include "tgamma_value.h"

extern "C" float tgammaf(float x) noexcept {
  const tgamma_value y = tgamma_of(x);
  if (fegetround() != FE_TOWARDZERO || y.biased_exponent() < 1023u - 148u || y.biased_exponent() > 1023u - 128u) {
    return static_cast<float>(y.value);
  }
  fesetround(FE_TONEAREST);
  volatile float result = static_cast<float>(y.value);
  fesetround(FE_TOWARDZERO);
  return result;
}
