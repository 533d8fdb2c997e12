// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it passes tgamma x + 0 instead of x, which turns -0 into
// +0 in every direction but downward.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  volatile double zero = 0.0;
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x) + zero));
}
