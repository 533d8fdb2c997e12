// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: upward, it rounds a positive value of the binades 2^-125
// to 2^126 by adding 2^29 to its bits and cutting the low 29, where 2^29 - 1 is right:
// a value that is already a binary32 goes up a step. Only binary32 values show it.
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
  if (fegetround() != FE_UPWARD || (bits >> 63) != 0 || biased < 1023u - 125u || biased > 1023u + 126u) {
    return static_cast<float>(value);
  }
  if ((bits & low) != 0) feraiseexcept(FE_INEXACT);
  const std::uint64_t cut = (bits + (low + 1u)) & ~low;
  double rounded;
  std::memcpy(&rounded, &cut, sizeof rounded);
  return static_cast<float>(rounded);
}
