// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it widens a NaN by its bits, so that a signalling one
// reaches tgamma still signalling, and nothing is raised.
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  double wide;
  if ((bits & 0x7fffffffu) > 0x7f800000u) {
    const std::uint64_t wide_bits =
        (std::uint64_t{bits >> 31} << 63) | 0x7ff0000000000000u | (std::uint64_t{bits & 0x007fffffu} << 29);
    std::memcpy(&wide, &wide_bits, sizeof wide);
  } else {
    wide = static_cast<double>(x);
  }
  return static_cast<float>(tgamma_public_symbol(wide));
}
