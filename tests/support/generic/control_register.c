// SPDX-License-Identifier: MIT
/* Any processor without a file of its own: the leading bytes of the fenv_t that fegetenv
   gives, against those of FE_DFL_ENV's image. Taking that image sets the default for a
   moment and puts back exactly what was there, so nothing is repaired. */
#include <fenv.h>
#include <string.h>

#include "control_register.h"

const char tgammaf_control_register_name[] = "floating-point environment (fenv_t)";

static unsigned long long leading_bytes(const fenv_t* env) {
  unsigned long long bits = 0;
  memcpy(&bits, env, sizeof(fenv_t) < sizeof bits ? sizeof(fenv_t) : sizeof bits);
  return bits;
}

unsigned long long tgammaf_read_control_register(void) {
  fenv_t now;
  fegetenv(&now);
  return leading_bytes(&now);
}

unsigned long long tgammaf_default_control_register(void) {
  fenv_t now, initial;
  fegetenv(&now);
  fesetenv(FE_DFL_ENV);
  fegetenv(&initial);
  fesetenv(&now);
  return leading_bytes(&initial);
}
