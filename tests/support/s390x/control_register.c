// SPDX-License-Identifier: MIT
/* IBM Z: the floating-point control register (FPC), read with efpc: exception masks,
   flags, data-exception code and rounding mode; a process starts with 0. (fenv_t holds
   it in a 4-byte field followed by padding, so the generic leading-bytes reading would
   take in whatever the padding holds.) */
#include "control_register.h"

const char tgammaf_control_register_name[] = "floating-point control register (FPC)";

unsigned long long tgammaf_read_control_register(void) {
  unsigned int fpc;
  __asm__ volatile("efpc %0" : "=d"(fpc));
  return fpc;
}

unsigned long long tgammaf_default_control_register(void) { return 0; }
