// SPDX-License-Identifier: MIT
// Indirect calls through volatile pointers, so no call is assumed free of side effects.
#include "opaque_calls.h"

#include <fenv.h>
#include <math.h>

#include "binary32_rounding.h"
#include "fp_flags.h"

namespace tgammaf_tests {
namespace {

float (*volatile tgammaf_pointer)(float) = tgammaf;
double (*volatile tgamma_pointer)(double) = tgamma;

}  // namespace

float call_tgammaf(float x) { return tgammaf_pointer(x); }
double call_platform_tgamma(double x) { return tgamma_pointer(x); }

observed_call observe_tgammaf(std::uint32_t x_bits) {
  const float x = tgammaf_tools::binary32_from_bits(x_bits);
  feclearexcept(FE_ALL_EXCEPT);
  const float r = call_tgammaf(x);
  const unsigned flags = tgammaf_tools::raised_flags();
  return {tgammaf_tools::bits_of(r), flags};
}

}  // namespace tgammaf_tests
