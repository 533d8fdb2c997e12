// SPDX-License-Identifier: MIT
/* Gamma(-34.5) is subnormal in binary32: flush-to-zero makes it -0. */
#ifndef TGAMMAF_TESTS_SUBNORMAL_RESULT_H
#define TGAMMAF_TESTS_SUBNORMAL_RESULT_H

#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Returns 0 when f(-34.5) is -0x1.3a7e5p-129 (0x8013a7e5), else says what it was and
   returns 1. */
static inline int tgammaf_check_subnormal_result(float (*f)(float)) {
  volatile float x = -34.5f;
  const float result = f(x);
  uint32_t bits;
  memcpy(&bits, &result, sizeof bits);
  if (bits != 0x8013a7e5u) {
    fprintf(stderr, "tgammaf(-34.5) = %a (0x%08x), not the subnormal -0x1.3a7e5p-129 (0x8013a7e5)\n", (double)result,
            (unsigned)bits);
    return 1;
  }
  return 0;
}

#endif
