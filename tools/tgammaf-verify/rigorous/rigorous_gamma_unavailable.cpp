// SPDX-License-Identifier: MIT
// A build without arb: there is no rigorous enclosure, and asking for one is an error.
#include <cstdio>
#include <cstdlib>

#include "rigorous/rigorous_gamma.h"

namespace tgammaf_verify {
namespace {

[[noreturn]] void unavailable() {
  std::fprintf(stderr, "this build has no arb: the rigorous check is not available\n");
  std::exit(2);
}

}  // namespace

struct rigorous_gamma::state {};

bool rigorous_gamma_available() { return false; }
const char* method_name(rigorous_method) { return "unavailable"; }
rigorous_gamma::rigorous_gamma() { unavailable(); }
rigorous_gamma::~rigorous_gamma() = default;
rigorous_answer rigorous_gamma::decide(std::uint32_t) { unavailable(); }
double rigorous_gamma::tgamma_error_bound(double) { unavailable(); }
long rigorous_gamma::error_precision() const { unavailable(); }

}  // namespace tgammaf_verify
