// SPDX-License-Identifier: MIT
// A stand-in for a library a program needs, left in the current directory: loaded, it
// says so and ends the process, so that a run path reaching "." cannot go unseen.
#include <unistd.h>

__attribute__((constructor)) static void announce_planted_library(void) {
  static const char message[] = "planted library loaded from the current directory\n";
  (void)!write(2, message, sizeof message - 1);
  _exit(97);
}
