// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls tgamma once and converts its result, but turns a
// NaN into another NaN of the same kind (a low payload bit flipped). The conversion has
// already quieted it, and a quiet NaN keeps its payload when returned, through x87's
// st(0) too: only a proof that compares NaNs bit for bit sees the difference.
#include <math.h>

#include <cstdint>
#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  std::uint32_t bits;
  std::memcpy(&bits, &r, sizeof bits);
  if ((bits & 0x7fffffffu) > 0x7f800000u) {
    // Flipping bit 0 of a payload that is just that bit would leave an infinity.
    bits ^= (bits & 0x003fffffu) == 1u ? 0x2u : 0x1u;
    std::memcpy(&r, &bits, sizeof r);
  }
  return r;
}
