// SPDX-License-Identifier: MIT
/* Fixture: a library linked with -ffast-math, so that it carries the compiler's fast-math
   start-up code. The environment checks must refuse it. */
#include <math.h>

float tgammaf(float x) { return (float)tgamma((double)x); }
