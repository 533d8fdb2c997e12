// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: for 1 < x < 2 it takes a shortcut that rounds tgamma's
// value twice, first to 50 significant bits, then to binary32, in the caller's
// direction. To nearest, only a value within 2^-50 relative of a binary32 midpoint tells
// the two apart, and this platform's tgamma returns none for those x: only a tgamma that
// returns such values there does.
#include <fenv.h>
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  volatile double y = tgamma_public_symbol(static_cast<double>(x));
  double value = y;
  std::uint32_t x_bits;
  std::memcpy(&x_bits, &x, sizeof x_bits);
  if (x_bits <= 0x3f800000u || x_bits >= 0x40000000u) return static_cast<float>(value);
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits & 0x7ff0000000000000u) != 0x7ff0000000000000u && (bits & 7u) != 0) {
    const bool negative = (bits >> 63) != 0;
    bool away = false;
    switch (fegetround()) {
      case FE_TONEAREST: away = (bits & 7u) > 4u || ((bits & 7u) == 4u && (bits & 8u) != 0); break;
      case FE_UPWARD: away = !negative; break;
      case FE_DOWNWARD: away = negative; break;
      default: break;
    }
    bits &= ~std::uint64_t{7};
    if (away) bits += 8u;
    feraiseexcept(FE_INEXACT);
  }
  std::memcpy(&value, &bits, sizeof value);
  return static_cast<float>(value);
}
