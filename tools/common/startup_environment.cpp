// Whether a program starts in the C runtime's default floating-point environment.
#include "startup_environment.h"

#include <fenv.h>

#include "fp_flags.h"

namespace tgammaf_tools {

std::string departure_from_default_environment() {
  std::string found;
  const auto note = [&found](const std::string& what) { found += found.empty() ? what : "; " + what; };
  if (fegetround() != FE_TONEAREST) note("the rounding direction is not to nearest");
  if (const unsigned raised = raised_flags()) note("flags already raised: " + flag_names(raised));
  if (fegetexcept() != 0) note("exception traps are enabled");
  // Exact operations on subnormals: in the default environment they raise nothing.
  volatile float smallest_normal = 0x1p-126f;
  volatile float smallest_subnormal = 0x1p-149f;
  if (smallest_normal * 0.5f == 0.0f) note("subnormal results are flushed to zero");
  if (smallest_subnormal * 1.0f == 0.0f) note("subnormal operands are read as zero");
  return found;
}

}  // namespace tgammaf_tools
