// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it takes an infinite value for an overflow and raises
// overflow, where converting an infinity raises nothing. Only infinities show it.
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
  if ((bits << 1) == (std::uint64_t{0x7ff} << 53)) feraiseexcept(FE_OVERFLOW);
  return static_cast<float>(value);
}
