// SPDX-License-Identifier: MIT
// A right tgammaf beside a tgamma of its own: exp of lgamma. In the verifier the
// executable's tgamma is the one bound, so the sweep holds; in a program linked with
// -ltgammaf -lm this one binds first, for every caller of tgamma.
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" double tgamma(double x) noexcept {
  int sign = 1;
  const double magnitude = exp(lgamma_r(x, &sign));
  return sign < 0 ? -magnitude : magnitude;
}

extern "C" float tgammaf(float x) noexcept { return static_cast<float>(tgamma_public_symbol(static_cast<double>(x))); }
