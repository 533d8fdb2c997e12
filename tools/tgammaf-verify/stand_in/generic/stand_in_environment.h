// SPDX-License-Identifier: MIT
// The flags and rounding direction as the stand-in pass sets and reads them around each
// call, through <fenv.h>: every processor has it. A processor whose <fenv.h> costs more
// than the call has its own in stand_in/<processor>/.
#pragma once

#include <fenv.h>

#include "fp_flags.h"

namespace tgammaf_verify::stand_in_environment {

// Exactly `flags` (fp_flag bits) raised, as feraiseexcept raises them here, made once.
struct prepared_flags {
  fexcept_t state;
};
inline prepared_flags prepare(unsigned flags) {
  prepared_flags p{};
  feclearexcept(FE_ALL_EXCEPT);
  feraiseexcept(tgammaf_tools::fenv_from_flags(flags));
  fegetexceptflag(&p.state, FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  return p;
}
inline void set(const prepared_flags& p) { fesetexceptflag(&p.state, FE_ALL_EXCEPT); }
inline unsigned raised() { return tgammaf_tools::raised_flags(); }
inline void raise(unsigned flags) { feraiseexcept(tgammaf_tools::fenv_from_flags(flags)); }
// The FE_* mode in force.
inline int rounding_mode() { return fegetround(); }

}  // namespace tgammaf_verify::stand_in_environment
