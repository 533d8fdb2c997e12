// SPDX-License-Identifier: MIT
// The caller modes of a processor whose flush-to-zero is a bit of its own control register
// (modes/flush_to_zero_register.h): the traps that arrive there, then flush-to-zero.
#include <fenv.h>

#include <cstdio>

#include "fp_flags.h"
#include "modes/caller_modes.h"
#include "modes/fenv_traps.h"
#include "modes/flush_to_zero_register.h"

namespace tgammaf_verify {

const std::vector<caller_mode>& caller_modes() {
  static const std::vector<caller_mode> modes = [] {
    std::vector<caller_mode> all = deliverable_trap_modes();
    all.push_back({"flush-to-zero", 0, 1u});
    return all;
  }();
  return modes;
}

// Only the one bit changes: the register may hold the flags raised meanwhile too.
void enter_caller_mode(const caller_mode& mode, tgammaf_tools::rounding_direction d) {
  enter_fenv_mode(mode, d);
  const flush_to_zero_register& r = this_processors_register;
  if (mode.setting != 0) r.write(r.read() | r.flush_to_zero);
}

void leave_caller_modes() {
  const flush_to_zero_register& r = this_processors_register;
  r.write(r.read() & ~r.flush_to_zero);
  leave_fenv_modes();
}

control_state read_control() {
  const flush_to_zero_register& r = this_processors_register;
  control_state control;
  control.words[0] = r.read() & ~r.status_bits;
  return control;
}

std::string control_text(const control_state& control) {
  char text[48];
  std::snprintf(text, sizeof text, "%s control 0x%08x", this_processors_register.name,
                static_cast<unsigned>(control.words[0]));
  return text;
}

unsigned raised_flags_now() { return tgammaf_tools::raised_flags(); }

void clear_flags_now() { feclearexcept(FE_ALL_EXCEPT); }

void deliver_pending_traps() {}

}  // namespace tgammaf_verify
