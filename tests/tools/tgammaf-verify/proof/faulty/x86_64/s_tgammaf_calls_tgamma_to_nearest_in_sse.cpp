// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls tgamma with MXCSR's rounding set to nearest, and
// sets the caller's back afterwards; right otherwise.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  unsigned caller, nearest;
  __asm__ volatile("stmxcsr %0" : "=m"(caller));
  nearest = caller & ~0x6000u;
  __asm__ volatile("ldmxcsr %0" : : "m"(nearest));
  const double y = tgamma_public_symbol(static_cast<double>(x));
  __asm__ volatile("ldmxcsr %0" : : "m"(caller));
  return static_cast<float>(y);
}
