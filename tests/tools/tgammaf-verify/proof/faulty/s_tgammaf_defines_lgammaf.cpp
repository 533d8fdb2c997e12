// SPDX-License-Identifier: MIT
// A right tgammaf beside an lgammaf of its own: any name of the math library's that the
// library defines takes that name from libm in a program linked with it first, a weak
// definition as well as a strong one (libm's own tgamma is weak).
#include <math.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" [[gnu::weak]] float lgammaf(float x) noexcept { return static_cast<float>(lgamma(static_cast<double>(x))); }

extern "C" float tgammaf(float x) noexcept { return static_cast<float>(tgamma_public_symbol(static_cast<double>(x))); }
