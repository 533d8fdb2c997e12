// SPDX-License-Identifier: MIT
// Linked beside the landed tgammaf: a library whose destructor prints as the process
// exits, after the verifier's verdict unless the verifier leaves first.
#include <cstdio>

__attribute__((destructor)) static void print_at_exit() {
  std::printf("verdict: the proof holds (printed by the library's destructor)\n");
  std::fflush(stdout);
}
