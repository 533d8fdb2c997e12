// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls tgamma as the caller left things, but widens and
// converts with FPSCR's flush-to-zero cleared, as a caller that set it would not: a
// subnormal argument reaches tgamma unflushed, and a subnormal result comes back where
// the caller's hardware gives zero.
#include <math.h>

#include <cstdint>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

namespace {

constexpr std::uint32_t flush_to_zero = std::uint32_t{1} << 24;

std::uint32_t fpscr() {
  std::uint32_t value;
  __asm__ volatile("vmrs %0, fpscr" : "=r"(value));
  return value;
}

// FPSCR holds the flags too: only flush-to-zero is changed, the flags raised meanwhile kept.
void set_flush_to_zero(std::uint32_t bit) {
  const std::uint32_t value = (fpscr() & ~flush_to_zero) | bit;
  __asm__ volatile("vmsr fpscr, %0" : : "r"(value));
}

}  // namespace

extern "C" float tgammaf(float x) noexcept {
  const std::uint32_t caller = fpscr() & flush_to_zero;
  volatile float in = x;
  set_flush_to_zero(0);
  volatile double wide = in;
  set_flush_to_zero(caller);
  volatile double y = tgamma_public_symbol(wide);
  set_flush_to_zero(0);
  volatile float r = static_cast<float>(y);
  set_flush_to_zero(caller);
  return r;
}
