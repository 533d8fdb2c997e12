// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it loses the underflow flag that its rounding raises.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const double y = tgamma_public_symbol(static_cast<double>(x));
  fexcept_t before;
  fegetexceptflag(&before, FE_UNDERFLOW);
  volatile double widened = y;
  // Volatile, so the conversion cannot move past the call that follows.
  volatile float r = static_cast<float>(widened);
  fesetexceptflag(&before, FE_UNDERFLOW);
  return r;
}
