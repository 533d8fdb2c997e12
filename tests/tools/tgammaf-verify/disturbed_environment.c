// SPDX-License-Identifier: MIT
/* Preloaded into the verifier, or built into a --library: changes the rounding direction
   before main, or as the library loads, as start-up code of a library might. The
   verifier must refuse to run, not repair it. */
#include <fenv.h>

__attribute__((constructor)) static void round_upward_from_the_start(void) { fesetround(FE_UPWARD); }
