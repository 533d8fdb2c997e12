// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it rounds tgamma's value twice, first to 50 significant
// bits, then to binary32, both in the caller's direction, as a wider intermediate format
// would. The directed roundings compose; to nearest, only a value within 2^-50 relative
// of a binary32 midpoint tells the two apart.
#include <fenv.h>
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  double y = tgamma_public_symbol(static_cast<double>(x));
  std::uint64_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  if ((bits & 0x7ff0000000000000u) != 0x7ff0000000000000u && (bits & 7u) != 0) {
    // The three low bits rounded off; a carry into the exponent is the right encoding.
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
    // The first rounding is inexact, and says so, as a hardware one would.
    feraiseexcept(FE_INEXACT);
  }
  std::memcpy(&y, &bits, sizeof y);
  return static_cast<float>(y);
}
