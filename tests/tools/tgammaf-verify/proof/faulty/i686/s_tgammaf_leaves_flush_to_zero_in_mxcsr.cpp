// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: on each thread's second call it sets MXCSR's
// flush-to-zero, which the x87 arithmetic here never reads, and leaves it; right
// otherwise.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  static thread_local unsigned calls = 0;
  const float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  if (++calls == 2) {
    unsigned mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    mxcsr |= 0x8000u;
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
  }
  return r;
}
