// SPDX-License-Identifier: MIT
/* A consumer's shared library that calls tgammaf, linked against the static archive. */
#include <math.h>

float consumer_gamma(float x) { return tgammaf(x); }

/* The tgammaf this library's calls reach. */
float (*consumer_gamma_target(void))(float) { return tgammaf; }
