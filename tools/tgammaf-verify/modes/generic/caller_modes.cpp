// SPDX-License-Identifier: MIT
// A processor's caller modes through <fenv.h> alone: each trap that feenableexcept
// unmasks here and that then arrives as SIGFPE with its si_code (a processor whose traps
// are optional, or that has none, such as RISC-V, refuses; under qemu feenableexcept may
// not even run), with the control as fegetround and fegetexcept read it.
#include <fenv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "fp_flags.h"
#include "modes/caller_modes.h"

namespace tgammaf_verify {
namespace {

using namespace tgammaf_tools;

volatile int expected_si_code = 0;

void on_probe_trap(int /*signal_number*/, siginfo_t* info, void* /*context*/) {
  _exit(info->si_code == expected_si_code ? 0 : 1);
}

// Raises the flag by arithmetic.
void raise_by_arithmetic(unsigned flag) {
  volatile double zero = 0.0, one = 1.0, huge = 0x1p1000, tiny = 0x1p-1000, three = 3.0;
  volatile double r = 0.0;
  if (flag == flag_invalid) r = zero / zero;
  if (flag == flag_divbyzero) r = one / zero;
  if (flag == flag_overflow) r = huge * huge;
  if (flag == flag_underflow) r = tiny * tiny;
  if (flag == flag_inexact) r = one / three;
  (void)r;
}

// Tried in a child process, which a trap that is not delivered, or an enabling that the
// processor or its emulator does not run, ends without harm.
bool can_trap(unsigned flag, int si_code) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    struct sigaction action {};
    action.sa_sigaction = on_probe_trap;
    action.sa_flags = SA_SIGINFO;
    expected_si_code = si_code;
    sigaction(SIGFPE, &action, nullptr);
    if (feenableexcept(fenv_from_flags(flag)) == -1) _exit(2);
    raise_by_arithmetic(flag);
    _exit(3);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

const std::vector<caller_mode>& caller_modes() {
  static const std::vector<caller_mode> modes = [] {
    const caller_mode all[] = {{"invalid trapped", flag_invalid, FPE_FLTINV},
                               {"divide-by-zero trapped", flag_divbyzero, FPE_FLTDIV},
                               {"overflow trapped", flag_overflow, FPE_FLTOVF},
                               {"underflow trapped", flag_underflow, FPE_FLTUND},
                               {"inexact trapped", flag_inexact, FPE_FLTRES}};
    std::vector<caller_mode> found;
    for (const caller_mode& mode : all) {
      if (can_trap(mode.trapped, static_cast<int>(mode.setting))) found.push_back(mode);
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
