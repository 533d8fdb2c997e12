// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it clears the caller's inexact before it calls tgamma,
// where tgamma and the conversion mostly raise it again; right otherwise.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  feclearexcept(FE_INEXACT);
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
