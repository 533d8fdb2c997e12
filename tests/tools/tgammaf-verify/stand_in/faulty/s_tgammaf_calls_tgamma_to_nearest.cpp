// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls tgamma to nearest, whatever the caller's
// direction, and converts in the caller's. Its results are right for any tgamma whose
// value does not depend on the direction (but for wider values on x87, whose store to
// binary64 it makes to nearest); only a tgamma that looks on entry sees the rest.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const int direction = fegetround();
  fesetround(FE_TONEAREST);
  volatile double y = tgamma_public_symbol(static_cast<double>(x));
  fesetround(direction);
  return static_cast<float>(y);
}
