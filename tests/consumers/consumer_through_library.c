// SPDX-License-Identifier: MIT
/* A program linked -lm before the consumer's library: its own tgammaf calls reach libm's,
   while the library's reach the copy linked into the library, which it does not export.
   usage: consumer_through_library LIBRARY_OBJECT ours|libm [--binding-only] */
#include "consumer_check.h"

float consumer_gamma(float x);
float (*consumer_gamma_target(void))(float);

int main(int argc, char** argv) {
  const char* object;
  int ours, binding_only;
  const int usage = tgammaf_consumer_arguments(argc, argv, &object, &ours, &binding_only);
  if (usage != 0) return usage;
  int failed = tgammaf_check_binding("library", consumer_gamma_target(), consumer_gamma, object, ours, binding_only);
  failed |= tgammaf_check_binding("program", tgammaf, tgammaf, "libm.so", 0, binding_only);
  /* Looked up from the library's own handle, an exported tgammaf would be its own. */
  Dl_info library;
  void* handle = NULL;
  void* entry;
  float (*gamma_entry)(float) = consumer_gamma;
  memcpy(&entry, &gamma_entry, sizeof entry);
  if (dladdr(entry, &library) != 0) handle = dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (handle == NULL) {
    fprintf(stderr, "cannot find the library that defines consumer_gamma\n");
    return 1;
  }
  void* exported = dlsym(handle, "tgammaf");
  Dl_info info;
  if (exported != NULL && dladdr(exported, &info) != 0 && strcmp(info.dli_fname, library.dli_fname) == 0) {
    fprintf(stderr, "%s exports tgammaf\n", library.dli_fname);
    failed = 1;
  }
  return failed;
}
