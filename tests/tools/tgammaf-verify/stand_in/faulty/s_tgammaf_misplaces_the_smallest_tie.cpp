// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: to nearest, it flushes to zero every value below three
// quarters of the least subnormal, where only those up to half of it round to zero.
// Only the thresholds just above that half show it.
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
  const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
  constexpr std::uint64_t three_quarters_of_the_least = 0x3698000000000000u;  // 0x1.8p-150
  if (fegetround() != FE_TONEAREST || magnitude == 0 || magnitude >= three_quarters_of_the_least) {
    return static_cast<float>(value);
  }
  feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
  const std::uint32_t zero = static_cast<std::uint32_t>(bits >> 32) & 0x80000000u;
  float result;
  std::memcpy(&result, &zero, sizeof result);
  return result;
}
