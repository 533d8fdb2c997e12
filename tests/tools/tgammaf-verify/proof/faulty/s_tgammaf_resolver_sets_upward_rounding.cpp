// SPDX-License-Identifier: MIT
// A deliberately wrong library: its tgammaf is right, but the IFUNC resolver that picks
// it, which the loader runs when the symbol is looked up, leaves the rounding direction
// upward.
#include <fenv.h>
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

namespace {

float right_tgammaf(float x) noexcept { return static_cast<float>(tgamma_public_symbol(static_cast<double>(x))); }

}  // namespace

extern "C" {

using tgammaf_function = float (*)(float) noexcept;

tgammaf_function pick_tgammaf() {
  fesetround(FE_UPWARD);
  return right_tgammaf;
}

float tgammaf(float x) noexcept __attribute__((ifunc("pick_tgammaf")));
}
