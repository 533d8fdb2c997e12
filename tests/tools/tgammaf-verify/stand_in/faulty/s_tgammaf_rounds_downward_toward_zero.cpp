// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: downward, it converts toward zero, which differs for a
// negative value that is not a binary32. Only the downward direction shows it.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  volatile double y = tgamma_public_symbol(static_cast<double>(x));
  if (fegetround() != FE_DOWNWARD) return static_cast<float>(y);
  fesetround(FE_TOWARDZERO);
  volatile float result = static_cast<float>(y);
  fesetround(FE_DOWNWARD);
  return result;
}
