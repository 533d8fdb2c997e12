// SPDX-License-Identifier: MIT
// A library that defines no tgammaf but needs one: a lookup of tgammaf in it finds its
// dependency's.
#include <math.h>

float gamma_through_a_dependency(float x) { return tgammaf(x); }
