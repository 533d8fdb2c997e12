// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls tgamma once, but for a NaN argument, found by
// its bits, returns the argument itself, so a signalling NaN comes back unquieted.
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return (bits & 0x7fffffffu) > 0x7f800000u ? x : r;
}
