// SPDX-License-Identifier: MIT
// The stand-in tgamma: the link binds tgammaf's reference to this definition.
#include "tgamma_stand_in.h"

#include <fenv.h>
#include <cerrno>

#include "binary32_rounding.h"

namespace tgammaf_tests {
namespace {

// A test loads a script, which also clears the record, then runs tgammaf; each tgamma call replays
// the script and updates the record for the test to read back. Neither object is locked, so use
// them from one thread at a time.
tgamma_stand_in_script active_script;
tgamma_stand_in_record active_record;

}  // namespace

void script_tgamma(const tgamma_stand_in_script& script) {
  active_script = script;
  active_record = {};
}

const tgamma_stand_in_record& tgamma_record() { return active_record; }

}  // namespace tgammaf_tests

extern "C" double tgamma(double x) noexcept {
  using namespace tgammaf_tests;
  ++active_record.calls;
  active_record.argument_bits = tgammaf_tools::bits_of(x);
  // Raising comes before the errno store, so a scripted errno_value is what the caller finds.
  if (active_script.raise_fe_flags != 0) feraiseexcept(active_script.raise_fe_flags);
  if (active_script.set_errno) errno = active_script.errno_value;
  return tgammaf_tools::binary64_from_bits(active_script.result_bits);
}
