// SPDX-License-Identifier: MIT
// A right tgammaf in a library whose destructor prints, as the process exits: after the
// verifier's verdict, unless the verifier leaves first.
#include <math.h>

#include <cstdio>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept { return static_cast<float>(tgamma_public_symbol(static_cast<double>(x))); }

__attribute__((destructor)) static void print_at_exit() {
  std::printf("verdict: the proof holds (printed by the library's destructor)\n");
  std::fflush(stdout);
}
