// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it rounds tgamma's value twice, first to 50 significant
// bits, then to binary32, both in the caller's direction, as a wider intermediate format
// would. The directed roundings compose; to nearest, only a value within 2^-50 relative
// of a binary32 midpoint tells the two apart.
#include <math.h>

#include "fifty_bit_rounding.h"

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  return static_cast<float>(rounded_to_fifty_bits(tgamma_public_symbol(static_cast<double>(x))));
}
