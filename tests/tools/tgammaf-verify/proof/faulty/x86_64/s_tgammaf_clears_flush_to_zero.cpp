// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: its result is right, but it leaves flush-to-zero and
// denormals-are-zero cleared after the call, whatever the caller had set.
#include <math.h>

#include <cstdint>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  volatile float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  std::uint32_t mxcsr;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr &= ~0x8040u;
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
  return r;
}
