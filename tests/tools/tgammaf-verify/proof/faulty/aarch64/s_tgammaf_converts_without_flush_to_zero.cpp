// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls tgamma as the caller left things, but widens and
// converts with FPCR's flush-to-zero cleared, as a caller that set it would not: a
// subnormal argument reaches tgamma unflushed, and a subnormal result comes back where
// the caller's hardware gives zero.
#include <math.h>

#include <cstdint>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

namespace {

constexpr std::uint64_t flush_to_zero = std::uint64_t{1} << 24;

std::uint64_t fpcr() {
  std::uint64_t value;
  __asm__ volatile("mrs %0, fpcr" : "=r"(value));
  return value;
}

void set_fpcr(std::uint64_t value) { __asm__ volatile("msr fpcr, %0" : : "r"(value)); }

}  // namespace

extern "C" float tgammaf(float x) noexcept {
  const std::uint64_t caller = fpcr();
  volatile float in = x;
  set_fpcr(caller & ~flush_to_zero);
  volatile double wide = in;
  set_fpcr(caller);
  volatile double y = tgamma_public_symbol(wide);
  set_fpcr(caller & ~flush_to_zero);
  volatile float r = static_cast<float>(y);
  set_fpcr(caller);
  return r;
}
