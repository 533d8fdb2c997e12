// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it sets the x87 precision control to 64 bits, the
// process's default, around its tgamma call and puts the caller's back afterwards, so
// that tgamma runs at another precision than the caller chose.
#include <math.h>

#include <cstdint>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  std::uint16_t caller;
  __asm__ volatile("fnstcw %0" : "=m"(caller));
  const std::uint16_t full = static_cast<std::uint16_t>(caller | 0x0300u);
  __asm__ volatile("fldcw %0" : : "m"(full));
  volatile double y = tgamma_public_symbol(static_cast<double>(x));
  __asm__ volatile("fldcw %0" : : "m"(caller));
  return static_cast<float>(y);
}
