// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it gives back the errno its caller had, hiding tgamma's.
#include <math.h>

#include <cerrno>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const int saved = errno;
  const double y = tgamma_public_symbol(static_cast<double>(x));
  errno = saved;
  return static_cast<float>(y);
}
