// SPDX-License-Identifier: MIT
/* Loads the library with dlopen and asserts that loading it left the floating-point
   control and status register as it was, then that a subnormal result survives.
   Built with no compiler flags at all; main does not touch the environment.
   usage: environment_after_dlopen LIBRARY */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "control_register.h"
#include "subnormal_result.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
    return 2;
  }
  const unsigned long long before = tgammaf_read_control_register();
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  const unsigned long long after = tgammaf_read_control_register();
  if (library == NULL) {
    fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 1;
  }
  int failed = 0;
  if (before != after) {
    fprintf(stderr, "loading %s changed the %s from 0x%llx to 0x%llx\n", argv[1], tgammaf_control_register_name, before,
            after);
    failed = 1;
  }
  float (*loaded_tgammaf)(float);
  void* symbol = dlsym(library, "tgammaf");
  if (symbol == NULL) {
    fprintf(stderr, "%s defines no tgammaf\n", argv[1]);
    return 1;
  }
  memcpy(&loaded_tgammaf, &symbol, sizeof symbol);
  failed |= tgammaf_check_subnormal_result(loaded_tgammaf);
  if (!failed)
    printf("%s 0x%llx before and after loading; subnormal result kept\n", tgammaf_control_register_name, after);
  return failed;
}
