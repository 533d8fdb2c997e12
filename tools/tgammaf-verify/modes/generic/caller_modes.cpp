// SPDX-License-Identifier: MIT
// A processor's caller modes through <fenv.h> alone: each trap that feenableexcept can
// unmask here (a processor whose traps are optional, or that has none, such as RISC-V,
// refuses; qemu may emulate fewer than the hardware has), with the control as fegetround
// and fegetexcept read it.
#include <fenv.h>

#include <cstdio>

#include "fp_flags.h"
#include "modes/caller_modes.h"

namespace tgammaf_verify {
namespace {

using namespace tgammaf_tools;

bool can_trap(unsigned flag) {
  const int fe = fenv_from_flags(flag);
  if (fe == 0 || feenableexcept(fe) == -1 || (fegetexcept() & fe) == 0) {
    fedisableexcept(FE_ALL_EXCEPT);
    return false;
  }
  fedisableexcept(FE_ALL_EXCEPT);
  return true;
}

}  // namespace

const std::vector<caller_mode>& caller_modes() {
  static const std::vector<caller_mode> modes = [] {
    const caller_mode all[] = {{"invalid trapped", flag_invalid},
                               {"divide-by-zero trapped", flag_divbyzero},
                               {"overflow trapped", flag_overflow},
                               {"underflow trapped", flag_underflow},
                               {"inexact trapped", flag_inexact}};
    std::vector<caller_mode> found;
    for (const caller_mode& mode : all) {
      if (can_trap(mode.trapped)) found.push_back(mode);
    }
    return found;
  }();
  return modes;
}

void enter_caller_mode(const caller_mode& mode, rounding_direction d) {
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(fenv_rounding_mode(d));
  if (mode.trapped != 0) feenableexcept(fenv_from_flags(mode.trapped));
}

void leave_caller_modes() {
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(FE_TONEAREST);
}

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

unsigned raised_flags_now() { return raised_flags(); }

void clear_flags_now() { feclearexcept(FE_ALL_EXCEPT); }

void deliver_pending_traps() {}

}  // namespace tgammaf_verify
