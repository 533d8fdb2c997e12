// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it leaves the x87 divide-by-zero flag raised after every
// call, where the binary32 and binary64 arithmetic (SSE) raises nothing of the kind.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  // 1/0 on the x87, whose exceptions are masked.
  __asm__ volatile("fldz\n\tfld1\n\tfdiv %%st(1), %%st\n\tfstp %%st(0)\n\tfstp %%st(0)" : : : "st");
  return r;
}
