// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it masks every SSE trap the caller unmasked around its
// work, and puts the caller's control back afterwards with the flags it raised. Its
// results and flags are right; a trap that the caller asked for never comes.
#include <math.h>

#include <cstdint>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  std::uint32_t caller;
  __asm__ volatile("stmxcsr %0" : "=m"(caller));
  const std::uint32_t masked = caller | 0x1f80u;
  __asm__ volatile("ldmxcsr %0" : : "m"(masked));
  volatile float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  std::uint32_t after;
  __asm__ volatile("stmxcsr %0" : "=m"(after));
  const std::uint32_t restored = (caller & ~0x3fu) | (after & 0x3fu);
  __asm__ volatile("ldmxcsr %0" : : "m"(restored));
  return r;
}
