// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it clears inexact on entry, the caller's too, and only
// that flag: a caller that never has inexact raised before the call never sees it.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  feclearexcept(FE_INEXACT);
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
