// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: its result is right, but it leaves the rounding direction
// upward.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  volatile float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  fesetround(FE_UPWARD);
  return r;
}
