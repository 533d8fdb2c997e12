// SPDX-License-Identifier: MIT
// A build without MPFR: there is no reference Gamma, and asking for one is an error.
#include <cstdio>
#include <cstdlib>

#include "mpfr_gamma.h"

namespace tgammaf_tools {
namespace {

[[noreturn]] void unavailable() {
  std::fprintf(stderr, "this build has no MPFR: Gamma correctly rounded is not available\n");
  std::exit(2);
}

}  // namespace

bool mpfr_gamma_available() { return false; }
std::uint32_t correctly_rounded_gamma_binary32(std::uint32_t, rounding_direction) { unavailable(); }
double binary32_ulp_error(std::uint32_t, std::uint32_t) { unavailable(); }
double binary64_ulp_error(std::uint32_t, double) { unavailable(); }

}  // namespace tgammaf_tools
