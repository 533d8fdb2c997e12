/* A program that links the installed library and checks where its tgammaf comes from.
   usage: consumer EXPECTED_OBJECT [--binding-only]; EXPECTED_OBJECT is a substring of the
   path of the object that must define tgammaf. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s EXPECTED_OBJECT [--binding-only]\n", argv[0]);
    return 2;
  }
  void* bound = dlsym(RTLD_DEFAULT, "tgammaf");
  Dl_info info;
  if (bound == NULL || dladdr(bound, &info) == 0 || info.dli_fname == NULL) {
    fprintf(stderr, "tgammaf is not bound\n");
    return 1;
  }
  if (strstr(info.dli_fname, argv[1]) == NULL) {
    fprintf(stderr, "tgammaf comes from %s, not %s\n", info.dli_fname, argv[1]);
    return 1;
  }
  if (argc < 3 || strcmp(argv[2], "--binding-only") != 0) {
    volatile float x = 5.0f;
    float r = tgammaf(x);
    if (r != 24.0f) {
      fprintf(stderr, "tgammaf(5) = %a, not 24\n", (double)r);
      return 1;
    }
  }
  printf("tgammaf from %s: ok\n", info.dli_fname);
  return 0;
}
