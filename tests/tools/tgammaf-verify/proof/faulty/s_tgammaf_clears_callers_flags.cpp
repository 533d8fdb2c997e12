// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it clears every flag its caller had raised before it
// starts, and is right otherwise.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  feclearexcept(FE_ALL_EXCEPT);
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
