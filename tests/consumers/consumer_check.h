// SPDX-License-Identifier: MIT
/* Which object's tgammaf a call reaches, checked against what the consumer test expects. */
#ifndef TGAMMAF_CONSUMER_CHECK_H
#define TGAMMAF_CONSUMER_CHECK_H

#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Returns 0 when `bound` (the tgammaf that `caller` calls) lies in an object whose path
   contains `expected_object`. When `ours` is set, the result of the call at 4.5 must also
   be tgamma(4.5) rounded once to binary32, which tells this tgammaf from libm's on x86-64
   (0x413a1b8f against 0x413a1b90); `binding_only` skips running it. */
static int tgammaf_check_binding(const char* caller, float (*bound)(float), float (*call)(float),
                                 const char* expected_object, int ours, int binding_only) {
  Dl_info info;
  void* address;
  memcpy(&address, &bound, sizeof address);
  if (dladdr(address, &info) == 0 || info.dli_fname == NULL) {
    fprintf(stderr, "%s: tgammaf at %p lies in no loaded object\n", caller, address);
    return 1;
  }
  if (strstr(info.dli_fname, expected_object) == NULL) {
    fprintf(stderr, "%s: tgammaf comes from %s, not %s\n", caller, info.dli_fname, expected_object);
    return 1;
  }
  if (ours && !binding_only) {
    volatile float x = 4.5f;
    const float got = call(x);
    const float rounded_once = (float)tgamma((double)x);
    uint32_t got_bits, expected_bits;
    memcpy(&got_bits, &got, sizeof got_bits);
    memcpy(&expected_bits, &rounded_once, sizeof expected_bits);
    if (got_bits != expected_bits) {
      fprintf(stderr, "%s: tgammaf(4.5) = 0x%08x, not tgamma(4.5) rounded once, 0x%08x\n", caller, (unsigned)got_bits,
              (unsigned)expected_bits);
      return 1;
    }
  }
  printf("%s: tgammaf from %s\n", caller, info.dli_fname);
  return 0;
}

/* Parses "OBJECT ours|libm [--binding-only]" from the command line; returns 0 on success. */
static int tgammaf_consumer_arguments(int argc, char** argv, const char** object, int* ours, int* binding_only) {
  if (argc < 3 || argc > 4 || (strcmp(argv[2], "ours") != 0 && strcmp(argv[2], "libm") != 0) ||
      (argc == 4 && strcmp(argv[3], "--binding-only") != 0)) {
    fprintf(stderr, "usage: %s EXPECTED_OBJECT ours|libm [--binding-only]\n", argv[0]);
    return 2;
  }
  *object = argv[1];
  *ours = strcmp(argv[2], "ours") == 0;
  *binding_only = argc == 4;
  return 0;
}

#endif
