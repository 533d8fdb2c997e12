// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it returns +0 for a zero value of either sign. Only
// zeros show it.
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  volatile double y = tgamma_public_symbol(static_cast<double>(x));
  const double value = y;
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits << 1) != 0) return static_cast<float>(value);
  const std::uint32_t positive_zero = 0;
  float result;
  std::memcpy(&result, &positive_zero, sizeof result);
  return result;
}
