// SPDX-License-Identifier: MIT
/* Preloaded into the verifier: loads library.so, beside this file, as a program's own
   start-up may, then puts library.so.replacement in its place, as an upgrade does. Given
   that path, the verifier is handed the object already loaded under the name, which is
   no longer the file the name reaches: it must refuse to check it as that file. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

static const int anchor = 0;

__attribute__((constructor)) static void load_then_replace(void) {
  Dl_info self;
  if (dladdr(&anchor, &self) == 0 || self.dli_fname == NULL) return;
  const char* slash = strrchr(self.dli_fname, '/');
  if (slash == NULL) return;
  char library[4096];
  char replacement[4096 + 16];
  const int directory = (int)(slash - self.dli_fname);
  if (snprintf(library, sizeof library, "%.*s/library.so", directory, self.dli_fname) >= (int)sizeof library) return;
  snprintf(replacement, sizeof replacement, "%s.replacement", library);
  if (dlopen(library, RTLD_NOW | RTLD_LOCAL) == NULL) return;
  rename(replacement, library);
}
