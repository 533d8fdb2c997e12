// SPDX-License-Identifier: MIT
/* A program whose own calls of tgammaf are checked: which object's tgammaf they reach.
   usage: consumer EXPECTED_OBJECT ours|libm [--binding-only] */
#include "consumer_check.h"

int main(int argc, char** argv) {
  const char* object;
  int ours, binding_only;
  const int usage = tgammaf_consumer_arguments(argc, argv, &object, &ours, &binding_only);
  if (usage != 0) return usage;
  return tgammaf_check_binding("program", tgammaf, tgammaf, object, ours, binding_only);
}
