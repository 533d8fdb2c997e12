// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: a value below 2^-152 goes to zero in every direction,
// with underflow and inexact, where upward (downward, for a negative one) it rounds to
// the least subnormal. Only values beyond binary32's range show it.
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
  if (magnitude == 0 || magnitude >= (std::uint64_t{1023u - 152u} << 52)) return static_cast<float>(value);
  feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
  const std::uint32_t zero = static_cast<std::uint32_t>(bits >> 32) & 0x80000000u;
  float result;
  std::memcpy(&result, &zero, sizeof result);
  return result;
}
