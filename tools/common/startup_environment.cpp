// SPDX-License-Identifier: MIT
// Whether a program starts in the C runtime's default floating-point environment: what
// <fenv.h> and the arithmetic itself show on every processor, then what the processor's
// own control registers show beyond that.
#include "startup_environment.h"

#include <fenv.h>

#include <algorithm>
#include <vector>

#include "control_registers.h"
#include "fp_flags.h"

namespace tgammaf_tools {

namespace {

std::string departures(bool with_flags) {
  // Read before the subnormal probes below, which set x86's denormal-operand status bit.
  const std::vector<std::string> register_findings = control_register_departures();
  std::vector<std::string> findings;
  // A register check may find again what <fenv.h> found (a rounding direction set through
  // fesetround is in both): the message says it once.
  const auto note = [&findings](const std::string& what) {
    if (std::find(findings.begin(), findings.end(), what) == findings.end()) findings.push_back(what);
  };
  if (fegetround() != FE_TONEAREST) note("the rounding direction is not to nearest");
  if (const unsigned raised = raised_flags(); with_flags && raised != 0) {
    note("flags already raised: " + flag_names(raised));
  }
  if (fegetexcept() != 0) note("exception traps are enabled");
  // Exact operations on subnormals: in the default environment they raise nothing.
  volatile float smallest_normal = 0x1p-126f;
  volatile float smallest_subnormal = 0x1p-149f;
  if (smallest_normal * 0.5f == 0.0f) note("subnormal results are flushed to zero");
  if (smallest_subnormal * 1.0f == 0.0f) note("subnormal operands are read as zero");
  // <fenv.h> may read one unit's control only (x87 and not SSE, say), and a mode such as
  // PowerPC's non-IEEE one has no <fenv.h> name at all.
  for (const std::string& what : register_findings) note(what);

  std::string joined;
  for (const std::string& what : findings) joined += joined.empty() ? what : "; " + what;
  return joined;
}

}  // namespace

std::string departure_from_default_environment() { return departures(true); }

std::string control_departure_from_default_environment() { return departures(false); }

}  // namespace tgammaf_tools
