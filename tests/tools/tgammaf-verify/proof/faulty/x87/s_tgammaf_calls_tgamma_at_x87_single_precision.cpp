// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls tgamma with the x87 precision control at 24
// bits, and sets the caller's back afterwards; right otherwise.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  unsigned short caller, single;
  __asm__ volatile("fnstcw %0" : "=m"(caller));
  single = static_cast<unsigned short>(caller & ~0x0300u);
  __asm__ volatile("fldcw %0" : : "m"(single));
  const double y = tgamma_public_symbol(static_cast<double>(x));
  __asm__ volatile("fldcw %0" : : "m"(caller));
  return static_cast<float>(y);
}
