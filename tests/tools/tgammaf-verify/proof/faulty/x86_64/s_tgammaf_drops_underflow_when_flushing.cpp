// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: where the caller's flush-to-zero turned a nonzero value
// into zero, it clears the underflow flag, as if the flush were no underflow.
#include <math.h>

#include <cstdint>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const double y = tgamma_public_symbol(static_cast<double>(x));
  volatile float r = static_cast<float>(y);
  std::uint32_t mxcsr;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  if ((mxcsr & 0x8000u) != 0 && r == 0.0f && y != 0.0) {
    mxcsr &= ~0x10u;
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
  }
  return r;
}
