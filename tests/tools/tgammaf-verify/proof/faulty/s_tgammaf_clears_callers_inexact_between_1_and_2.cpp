// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: for 1 < x < 2 only, where tgamma always raises inexact
// again, it clears the caller's inexact before it calls tgamma; right otherwise.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  if (x > 1.0f && x < 2.0f) feclearexcept(FE_INEXACT);
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
