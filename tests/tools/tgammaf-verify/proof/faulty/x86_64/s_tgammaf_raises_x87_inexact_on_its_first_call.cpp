// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: on each thread's first call only, it leaves the x87
// inexact flag raised; right otherwise, so that a second look at the block finds
// nothing.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  static thread_local bool called = false;
  const float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  if (!called) {
    const double third = 1.0 / 3.0;
    float stored;
    __asm__ volatile("fldl %1\n\tfstps %0" : "=m"(stored) : "m"(third));
    called = true;
  }
  return r;
}
