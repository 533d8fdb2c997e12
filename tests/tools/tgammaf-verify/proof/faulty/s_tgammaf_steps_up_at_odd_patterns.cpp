// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: for every odd bit pattern of x it returns the next float
// up from the right result, so that half of all inputs fail.
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if ((bits & 1u) == 0) return r;
  return nextafterf(r, INFINITY);
}
