// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it writes errno before calling tgamma. What tgamma leaves
// afterwards hides the write; only a tgamma that looks on entry sees it.
#include <math.h>

#include <cerrno>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  errno = 0;
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
