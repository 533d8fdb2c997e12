// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: for 1 < x < 2 it takes a shortcut that rounds tgamma's
// value twice, first to 50 significant bits, then to binary32, in the caller's
// direction. To nearest, only a value within 2^-50 relative of a binary32 midpoint tells
// the two apart, and this platform's tgamma returns none for those x: only a tgamma that
// returns such values there does.
#include <math.h>

#include "../../proof/faulty/fifty_bit_rounding.h"
#include "tgamma_value.h"

extern "C" float tgammaf(float x) noexcept {
  const tgamma_value y = tgamma_of(x);
  std::uint32_t x_bits;
  std::memcpy(&x_bits, &x, sizeof x_bits);
  if (x_bits <= 0x3f800000u || x_bits >= 0x40000000u) return static_cast<float>(y.value);
  return static_cast<float>(rounded_to_fifty_bits(y.value));
}
