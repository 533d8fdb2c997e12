// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it clears errno before calling tgamma, as if to test it
// afterwards, and is right otherwise.
#include <math.h>

#include <cerrno>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  errno = 0;
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
