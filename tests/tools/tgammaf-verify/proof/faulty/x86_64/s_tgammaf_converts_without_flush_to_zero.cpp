// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls tgamma as the caller left things, but widens and
// converts with flush-to-zero and denormals-are-zero cleared, as a caller that set them
// would not: a subnormal argument reaches tgamma unflushed, and a subnormal result comes
// back where the caller's hardware gives zero.
#include <math.h>

#include <cstdint>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

namespace {

constexpr std::uint32_t subnormal_modes = 0x8040u;  // flush-to-zero, denormals-are-zero

std::uint32_t mxcsr() {
  std::uint32_t value;
  __asm__ volatile("stmxcsr %0" : "=m"(value));
  return value;
}

void set_mxcsr(std::uint32_t value) { __asm__ volatile("ldmxcsr %0" : : "m"(value)); }

}  // namespace

extern "C" float tgammaf(float x) noexcept {
  const std::uint32_t caller_modes = mxcsr() & subnormal_modes;
  volatile float in = x;
  set_mxcsr(mxcsr() & ~subnormal_modes);
  volatile double wide = in;
  set_mxcsr(mxcsr() | caller_modes);
  volatile double y = tgamma_public_symbol(wide);
  set_mxcsr(mxcsr() & ~subnormal_modes);
  volatile float r = static_cast<float>(y);
  set_mxcsr(mxcsr() | caller_modes);
  return r;
}
