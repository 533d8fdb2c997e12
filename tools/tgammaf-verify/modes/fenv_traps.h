// SPDX-License-Identifier: MIT
// The traps a processor unmasks through <fenv.h>, for the processors whose caller modes
// are not x86's: each one that feenableexcept unmasks here and that then arrives as
// SIGFPE with its si_code (a processor whose traps are optional, or that has none, such
// as RISC-V, refuses; under qemu feenableexcept may not even run).
#pragma once

#include <vector>

#include "modes/caller_modes.h"

namespace tgammaf_verify {

// The trap modes that work here, each tried once, in a child process.
std::vector<caller_mode> deliverable_trap_modes();

// The direction set, the mode's trap unmasked, every flag cleared; and back.
void enter_fenv_mode(const caller_mode& mode, tgammaf_tools::rounding_direction d);
void leave_fenv_modes();

}  // namespace tgammaf_verify
