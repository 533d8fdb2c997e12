// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: where the caller has overflow raised, it clears the
// caller's inexact before it calls tgamma; right otherwise, so that only a caller with
// both raised meets the fault.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  if (fetestexcept(FE_OVERFLOW) != 0) feclearexcept(FE_INEXACT);
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
