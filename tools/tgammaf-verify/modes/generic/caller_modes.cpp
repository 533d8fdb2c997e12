// SPDX-License-Identifier: MIT
// A processor's caller modes through <fenv.h> alone: the traps that arrive here
// (modes/fenv_traps.h), with the control as fegetround and fegetexcept read it.
#include <fenv.h>

#include <cstdio>

#include "fp_flags.h"
#include "modes/caller_modes.h"
#include "modes/fenv_traps.h"

namespace tgammaf_verify {

const std::vector<caller_mode>& caller_modes() {
  static const std::vector<caller_mode> modes = deliverable_trap_modes();
  return modes;
}

void enter_caller_mode(const caller_mode& mode, tgammaf_tools::rounding_direction d) { enter_fenv_mode(mode, d); }

void leave_caller_modes() { leave_fenv_modes(); }

control_state read_control() {
  control_state control;
  control.words[0] = static_cast<std::uint32_t>(fegetround());
  control.words[1] = static_cast<std::uint32_t>(fegetexcept());
  return control;
}

std::string control_text(const control_state& control) {
  char text[64];
  std::snprintf(text, sizeof text, "rounding mode 0x%x, traps 0x%x", static_cast<unsigned>(control.words[0]),
                static_cast<unsigned>(control.words[1]));
  return text;
}

unsigned raised_flags_now() { return tgammaf_tools::raised_flags(); }

void clear_flags_now() { feclearexcept(FE_ALL_EXCEPT); }

void deliver_pending_traps() {}

}  // namespace tgammaf_verify
