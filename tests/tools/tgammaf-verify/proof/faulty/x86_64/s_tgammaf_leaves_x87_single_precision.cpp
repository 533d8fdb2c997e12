// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: as it starts it puts the x87 precision control back to 64
// bits, where the caller's is, calls tgamma, and leaves the precision control at 24 bits
// as it returns; right otherwise, so that what tgamma finds is always the caller's, and
// only what it leaves is wrong.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  unsigned short word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  word = static_cast<unsigned short>(word | 0x0300u);
  __asm__ volatile("fldcw %0" : : "m"(word));
  const float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  word = static_cast<unsigned short>(word & ~0x0300u);
  __asm__ volatile("fldcw %0" : : "m"(word));
  return r;
}
