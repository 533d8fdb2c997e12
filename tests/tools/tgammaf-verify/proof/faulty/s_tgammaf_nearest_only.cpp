// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it rounds to nearest whatever the caller's direction.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const double y = tgamma_public_symbol(static_cast<double>(x));
  const int direction = fegetround();
  fesetround(FE_TONEAREST);
  volatile double widened = y;
  // Volatile, so the conversion cannot move past the call that follows.
  volatile float r = static_cast<float>(widened);
  fesetround(direction);
  return r;
}
