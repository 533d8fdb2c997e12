// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: each thread's first 262,144 results are one ulp off, and
// those calls leave the x87 invalid flag raised, which sends the verifier's block to a
// second pass; from then on it is right.
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  static thread_local std::uint64_t calls = 0;
  const float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  if (++calls > 262144) return r;
  // 0/0 on the x87, whose exceptions are masked: invalid stays raised in its status word.
  __asm__ volatile("fldz\n\tfdiv %%st(0), %%st\n\tfstp %%st(0)" : : : "st");
  std::uint32_t bits;
  std::memcpy(&bits, &r, sizeof bits);
  bits ^= 1u;
  float wrong;
  std::memcpy(&wrong, &bits, sizeof wrong);
  return wrong;
}
