// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: before it calls tgamma it raises overflow (and inexact)
// on the x87, storing a binary64 beyond binary32's range, and leaves them, so that they
// are taken for tgamma's own; right otherwise.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const double huge = 1e300;
  float stored;
  __asm__ volatile("fldl %1\n\tfstps %0" : "=m"(stored) : "m"(huge));
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
