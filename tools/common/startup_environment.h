// SPDX-License-Identifier: MIT
// Whether a program starts in the C runtime's default floating-point environment.
#pragma once

#include <string>

namespace tgammaf_tools {

// "" when the calling thread's environment is the default one: rounding to nearest, no
// flag raised, no trap enabled, subnormals neither flushed nor read as zero, and the
// processor's control registers as a process starts. Otherwise what differs, each
// finding once, joined by "; ", for a message. A tool checks this at entry and refuses
// to run, rather than resetting the environment and hiding what was done to it before
// main (a -ffast-math start file, a preloaded library's constructor).
std::string departure_from_default_environment();

// The same, but for the flags: for a program's end, when its own arithmetic has raised
// some, and what must still be the default is the control (rounding, traps, subnormal
// modes and the processor's control registers).
std::string control_departure_from_default_environment();

}  // namespace tgammaf_tools
