// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: where the caller had cleared errno and the result
// overflows binary32 only (Gamma(36) and up, below binary64's overflow), it sets ERANGE;
// right otherwise.
#include <math.h>

#include <cerrno>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const int errno_before = errno;
  const double y = tgamma_public_symbol(static_cast<double>(x));
  const float r = static_cast<float>(y);
  if (errno_before == 0 && __builtin_isinf(r) && !__builtin_isinf(y)) errno = ERANGE;
  return r;
}
