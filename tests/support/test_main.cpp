// SPDX-License-Identifier: MIT
// GoogleTest entry point. It checks the floating-point environment the program starts in
// and never sets it: a change made by anything linked or loaded into the program (the
// fast-math start-up code, for one) must fail the run, not be undone before the tests.
#include <gtest/gtest.h>

#include <cstdio>

#include "control_register.h"

int main(int argc, char** argv) {
  const unsigned long long at_start = tgammaf_read_control_register();
  const unsigned long long expected = tgammaf_default_control_register();
  if (at_start != expected) {
    std::fprintf(stderr,
                 "%s: the %s is 0x%llx at the start of main, not the C runtime's default 0x%llx: "
                 "something in this program changed the floating-point environment\n",
                 argv[0], tgammaf_control_register_name, at_start, expected);
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
