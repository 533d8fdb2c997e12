// SPDX-License-Identifier: MIT
// tgammaf on 32-bit x86 (x87): Gamma of a binary32 argument through one call of the
// binary64 tgamma.
//
// Why the extra store: tgamma's result arrives in the x87 register st(0), which holds 64
// significand bits. A tgamma that leaves more than binary64 precision there (one that a
// user interposes may) would otherwise be rounded straight to binary32, a different
// rounding from that of the binary64 value the C interface says tgamma returns: to
// nearest, a value just above or below a binary32 midpoint lands on the midpoint itself
// in binary64 and then goes to even. Storing st(0) to a binary64 slot first (fstpl, in
// the caller's direction) makes the value that binary64; the one conversion to binary32
// then rounds it, as on every other processor.
#include <math.h>

// Calling through an alias that names the public symbol keeps the compiler from
// recognising the call: with -ffast-math GCC narrows (float)tgamma((double)x) to
// tgammaf(x), which here would be a call of ourselves.
extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

// Its visibility is the build's: the shared object exports it through its version
// script; the static archive keeps it hidden.
extern "C" float tgammaf(float x) noexcept {
  double value = tgamma_public_symbol(static_cast<double>(x));
  // The value goes through memory as binary64 and is read back from there.
  __asm__("" : "+m"(value));
  return static_cast<float>(value);
}
