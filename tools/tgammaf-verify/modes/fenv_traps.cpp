// SPDX-License-Identifier: MIT
#include "modes/fenv_traps.h"

#include <fenv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "fp_flags.h"

namespace tgammaf_verify {
namespace {

using namespace tgammaf_tools;

// Holds the si_code that the handler compares against. It is set before the handler is installed,
// and volatile because a signal handler reads it.
volatile int expected_si_code = 0;

// Leaves by _exit instead of returning: a return would resume at the arithmetic that trapped, with
// the trap still unmasked.
void on_probe_trap(int /*signal_number*/, siginfo_t* info, void* /*context*/) {
  _exit(info->si_code == expected_si_code ? 0 : 1);
}

// Raises the flag by arithmetic.
void raise_by_arithmetic(unsigned flag) {
  // Volatile operands make the operations happen at run time. The products are 2^2000 and 2^-2000,
  // beyond double's largest value and below its smallest subnormal, and 1/3 has no finite binary
  // expansion.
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
    // Statuses 2 (refused) and 3 (the arithmetic went by without a trap) both count as failure, as
    // does status 1 from the handler for another si_code.
    if (feenableexcept(fenv_from_flags(flag)) == -1) _exit(2);
    raise_by_arithmetic(flag);
    _exit(3);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  // A child killed by a signal, such as SIGILL, did not exit, so WIFEXITED rejects it before its
  // status is looked at.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::vector<caller_mode> deliverable_trap_modes() {
  struct trap {
    caller_mode mode;
    int si_code;
  };
  const trap all[] = {{{"invalid trapped", flag_invalid}, FPE_FLTINV},
                      {{"divide-by-zero trapped", flag_divbyzero}, FPE_FLTDIV},
                      {{"overflow trapped", flag_overflow}, FPE_FLTOVF},
                      {{"underflow trapped", flag_underflow}, FPE_FLTUND},
                      {{"inexact trapped", flag_inexact}, FPE_FLTRES}};
  std::vector<caller_mode> found;
  for (const trap& t : all) {
    if (can_trap(t.mode.trapped, t.si_code)) found.push_back(t.mode);
  }
  return found;
}

void enter_fenv_mode(const caller_mode& mode, rounding_direction d) {
  // Flags are cleared before a trap is unmasked, because on units such as the x87 a flag that is
  // already raised traps once its mask is lifted.
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(fenv_rounding_mode(d));
  if (mode.trapped != 0) feenableexcept(fenv_from_flags(mode.trapped));
}

void leave_fenv_modes() {
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(FE_TONEAREST);
}

}  // namespace tgammaf_verify
