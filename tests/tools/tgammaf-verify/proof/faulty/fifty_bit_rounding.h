// SPDX-License-Identifier: MIT
// The first rounding of a deliberately wrong tgammaf that rounds twice: tgamma's value
// to 50 significant bits in the caller's direction, as a wider intermediate format
// would, raising inexact as a hardware rounding would.
#pragma once

#include <fenv.h>

#include <cstdint>
#include <cstring>

inline double rounded_to_fifty_bits(double y) {
  std::uint64_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  if ((bits & 0x7ff0000000000000u) == 0x7ff0000000000000u || (bits & 7u) == 0) return y;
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
  feraiseexcept(FE_INEXACT);
  double rounded;
  std::memcpy(&rounded, &bits, sizeof rounded);
  return rounded;
}
