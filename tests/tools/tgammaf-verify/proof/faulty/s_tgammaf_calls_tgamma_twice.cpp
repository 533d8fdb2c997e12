// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: its result is the right one, but it calls tgamma twice.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  volatile double first = tgamma_public_symbol(static_cast<double>(x));
  (void)first;
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
