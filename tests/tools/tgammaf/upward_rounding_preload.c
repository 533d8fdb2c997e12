// SPDX-License-Identifier: MIT
/* Preloaded into the evaluator: a library constructor that leaves the program rounding
   upward before main, which the evaluator must refuse rather than repair. */
#include <fenv.h>

__attribute__((constructor)) static void start_rounding_upward(void) { fesetround(FE_UPWARD); }
