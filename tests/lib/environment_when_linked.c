// SPDX-License-Identifier: MIT
/* Linked against the library: asserts at the start of main that the floating-point
   control and status register holds the C runtime's default, then that a subnormal result
   survives. Built with no compiler flags at all; main does not touch the environment. */
#include <math.h>
#include <stdio.h>

#include "control_register.h"
#include "subnormal_result.h"

int main(void) {
  const unsigned long long at_start = tgammaf_read_control_register();
  const unsigned long long expected = tgammaf_default_control_register();
  int failed = 0;
  if (at_start != expected) {
    fprintf(stderr, "the %s is 0x%llx at the start of main, not the C runtime's default 0x%llx\n",
            tgammaf_control_register_name, at_start, expected);
    failed = 1;
  }
  failed |= tgammaf_check_subnormal_result(tgammaf);
  if (!failed)
    printf("%s 0x%llx at the start of main; subnormal result kept\n", tgammaf_control_register_name, at_start);
  return failed;
}
