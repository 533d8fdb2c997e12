// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: called on the process's main thread, it leaves the
// rounding direction upward; on any other thread it is right.
#include <fenv.h>
#include <math.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  const float r = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  if (syscall(SYS_gettid) == getpid()) fesetround(FE_UPWARD);
  return r;
}
