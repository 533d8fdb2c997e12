// SPDX-License-Identifier: MIT
// tgammaf-verify: checks tgammaf for every binary32 input (or a range or stride of them)
// in each rounding direction: the result and all five flags against an integer-arithmetic
// rounding of what tgamma returned, and the result against Gamma correctly rounded.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "accuracy/bound_check.h"
#include "compare_command.h"
#include "exit_status.h"
#include "stand_in_command.h"
#include "startup_environment.h"
#include "sweep/verifier_options.h"
#include "sweep_command.h"

int main(int argc, char** argv) {
  using namespace tgammaf_verify;
  // The proof is defined for the C runtime's default environment; it is checked, never
  // reset, so that a start-up change (a -ffast-math start file, a preloaded library) is
  // seen, not hidden.
  const std::string departures = tgammaf_tools::departure_from_default_environment();
  if (!departures.empty()) {
    std::fprintf(stderr,
                 "tgammaf-verify: the floating-point environment at start is not the default: %s; "
                 "the proof is defined for the default one, so nothing was checked\n",
                 departures.c_str());
    return exit_trouble;
  }
  const options o = parse_options(argc, argv);
  int status = exit_trouble;
  switch (o.what) {
    case command::compare: return compare_files(o.compare_a, o.compare_b);
    case command::check_bound: return check_tgamma_error_bound(o.check_bound, o.directions);
    case command::stand_in: status = run_stand_in(o); break;
    case command::sweep: status = run_sweep(o); break;
  }
  // The verdict is the last thing written: a --library's destructors, which exit would
  // run, never get to print after it or change what it judged.
  std::fflush(nullptr);
  std::_Exit(status);
}
