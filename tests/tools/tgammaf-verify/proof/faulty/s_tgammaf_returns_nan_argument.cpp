// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls tgamma once, but for a NaN argument, found by
// comparing it with itself, returns the argument, so a signalling NaN comes back unquieted.
// Built with -fno-finite-math-only, so that the comparison stays in a -ffast-math build.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  return x != x ? x : r;
}
