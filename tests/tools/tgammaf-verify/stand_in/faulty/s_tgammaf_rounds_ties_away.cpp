// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: to nearest, it rounds a value of the binades 2^-125 to
// 2^126 that lies halfway between two binary32 values away from zero, not to the even
// one. Only the midpoints themselves show it; one binary64 ulp off, it rounds right.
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
  constexpr std::uint64_t low = (std::uint64_t{1} << 29) - 1u;
  constexpr std::uint64_t half = std::uint64_t{1} << 28;
  if (fegetround() != FE_TONEAREST || (bits & low) != half || biased < 1023u - 125u || biased > 1023u + 126u) {
    return static_cast<float>(value);
  }
  feraiseexcept(FE_INEXACT);
  const std::uint64_t away = (bits + half) & ~low;
  double rounded;
  std::memcpy(&rounded, &away, sizeof rounded);
  return static_cast<float>(rounded);
}
