// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: its result is right, but its 11th call in a thread leaves
// the rounding direction upward.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  static thread_local unsigned calls = 0;
  volatile float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  if (++calls == 11) fesetround(FE_UPWARD);
  return r;
}
