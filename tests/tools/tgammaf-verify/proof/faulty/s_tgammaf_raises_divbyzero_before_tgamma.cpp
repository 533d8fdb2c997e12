// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it raises divide-by-zero before it calls tgamma, and
// leaves it, so that the flag is taken for tgamma's own; right otherwise.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  feraiseexcept(FE_DIVBYZERO);
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
