// SPDX-License-Identifier: MIT
// tgammaf: Gamma of a binary32 argument through one call of the binary64 tgamma.
//
// Why one rounding suffices: widening is exact and the one conversion back rounds
// tgamma's value in the caller's direction, so the result is the binary32 neighbour
// of what tgamma returned. It differs from Gamma(x) correctly rounded only where
// Gamma(x) lies within tgamma's binary64 error of a binary32 rounding boundary: a
// midpoint between two binary32 values under round-to-nearest, a binary32 value
// itself under the directed roundings.
#include <math.h>

// Calling through an alias that names the public symbol keeps the compiler from
// recognising the call: with -ffast-math (or -funsafe-math-optimizations and
// -fno-math-errno) GCC narrows (float)tgamma((double)x) to tgammaf(x), which here
// would be a call of ourselves. The alias is still a reference to "tgamma", so
// whichever definition the link or the loader binds to that name is the one called.
extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

// Its visibility is the build's: the shared object exports it through its version
// script; the static archive keeps it hidden, so a shared library that links the archive
// binds its own calls to its own copy and does not export it again.
extern "C" float tgammaf(float x) noexcept { return static_cast<float>(tgamma_public_symbol(static_cast<double>(x))); }
