// SPDX-License-Identifier: MIT
// Calls that the compiler cannot fold, hoist or merge across changes of the floating-point
// environment: under -ffast-math and -fno-math-errno it treats tgamma and tgammaf as pure.
#pragma once

#include <cstdint>

namespace tgammaf_tests {

float call_tgammaf(float x);
double call_platform_tgamma(double x);

struct observed_call {
  std::uint32_t result_bits;
  unsigned flags;  // fp_flag bits raised by the call alone
};

// Clears the flags, calls tgammaf in the thread's current direction, collects the flags.
observed_call observe_tgammaf(std::uint32_t x_bits);

}  // namespace tgammaf_tests
