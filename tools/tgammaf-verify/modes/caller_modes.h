// SPDX-License-Identifier: MIT
// The modes a caller may run in besides the default, as this processor has them: each of
// the five traps unmasked in turn wherever the processor can unmask it, and the
// processor's own (on x86-64 flush-to-zero, denormals-are-zero and the x87 precision
// control). One file per processor kind (modes/<processor>/caller_modes.cpp), with
// modes/generic/ for a processor that has no file of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rounding_direction.h"

namespace tgammaf_verify {

struct caller_mode {
  const char* name;           // as the report says it: "overflow trapped", "flush-to-zero"
  unsigned trapped = 0;       // the fp_flag bit unmasked, or 0
  std::uint32_t setting = 0;  // the processor's own bits, read by its file alone
};

// Every control bit the processor has, as the caller set it or tgamma found it.
struct control_state {
  std::uint32_t words[2] = {0, 0};
  bool operator==(const control_state& other) const { return words[0] == other.words[0] && words[1] == other.words[1]; }
  bool operator!=(const control_state& other) const { return !(*this == other); }
};

// The modes this processor can enter: a trap that it cannot unmask is left out.
const std::vector<caller_mode>& caller_modes();

// Puts the calling thread in `mode` and direction d with every flag cleared.
void enter_caller_mode(const caller_mode& mode, tgammaf_tools::rounding_direction d);
// Back to the default environment, every flag cleared, whatever a trap left.
void leave_caller_modes();

control_state read_control();
// The registers by name and value, for a report: "MXCSR 0x9f80, x87 control 0x037f".
std::string control_text(const control_state& control);

// The raised flags of every unit, as fp_flag bits.
unsigned raised_flags_now();
void clear_flags_now();

// Delivers a trap still pending (x87 reports one at its next instruction), so that it
// arrives before the call's place is moved on.
void deliver_pending_traps();

}  // namespace tgammaf_verify
