// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: toward zero, it converts a value of the subnormal range
// (2^-148 to 2^-127, not reaching it) to nearest, as a special path for subnormal results that forgot
// the direction. Only subnormal results show it.
#include <fenv.h>
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  volatile double y = tgamma_public_symbol(static_cast<double>(x));
  const double value = y;
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const auto biased = static_cast<unsigned>((bits >> 52) & 0x7ffu);
  if (fegetround() != FE_TOWARDZERO || biased < 1023u - 148u || biased > 1023u - 128u) {
    return static_cast<float>(value);
  }
  fesetround(FE_TONEAREST);
  volatile float result = static_cast<float>(value);
  fesetround(FE_TOWARDZERO);
  return result;
}
