// SPDX-License-Identifier: MIT
// A library with two versions of tgammaf: a wrong tgammaf@V1, which rounds to nearest
// only, and a right default tgammaf@@V2, the one a program links against.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf_rounding_to_nearest(float x) noexcept {
  const int direction = fegetround();
  fesetround(FE_TONEAREST);
  volatile float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  fesetround(direction);
  return r;
}

extern "C" float tgammaf_right(float x) noexcept {
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}

__asm__(".symver tgammaf_rounding_to_nearest, tgammaf@V1");
__asm__(".symver tgammaf_right, tgammaf@@V2");
