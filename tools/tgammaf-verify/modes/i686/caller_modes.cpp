// SPDX-License-Identifier: MIT
// 32-bit x86's caller modes: each trap unmasked, in the x87 control word and, where the
// processor has SSE, in MXCSR too, as feenableexcept unmasks it; and the x87 precision
// control at 24 and 53 bits, under which the x87 code of tgamma and of tgammaf runs.
#include <cstdio>

#include "fp_flags.h"
#include "modes/caller_modes.h"
#include "modes/x86_64/x86_registers.h"

namespace tgammaf_verify {
namespace {

using namespace tgammaf_tools;

// The setting: the x87 precision field (0: 24 bits, 2: 53, 3: 64).
constexpr std::uint32_t precision_64 = 3u;

bool has_sse() {
  static const bool sse = __builtin_cpu_supports("sse");
  return sse;
}

}  // namespace

const std::vector<caller_mode>& caller_modes() {
  static const std::vector<caller_mode> modes = [] {
    std::vector<caller_mode> all = x86::trap_modes(precision_64);
    all.insert(all.end(), {
                              {"x87 precision 24 bits", 0, 0u},
                              {"x87 precision 53 bits", 0, 2u},
                          });
    return all;
  }();
  return modes;
}

void enter_caller_mode(const caller_mode& mode, rounding_direction d) {
  x86::write_x87_control(x86::x87_for(d, mode.trapped, mode.setting));
  if (has_sse()) x86::write_mxcsr(x86::mxcsr_for(d, mode.trapped, 0));
}

void leave_caller_modes() {
  x86::write_x87_control(x86::x87_default);
  if (has_sse()) x86::write_mxcsr(x86::mxcsr_default);
}

control_state read_control() {
  control_state control;
  control.words[0] = x86::read_x87_control();
  control.words[1] = has_sse() ? x86::read_mxcsr() & ~x86::exception_bits : 0u;
  return control;
}

std::string control_text(const control_state& control) {
  char text[64];
  if (!has_sse()) {
    std::snprintf(text, sizeof text, "x87 control 0x%04x", static_cast<unsigned>(control.words[0]));
  } else {
    std::snprintf(text, sizeof text, "x87 control 0x%04x, MXCSR 0x%04x", static_cast<unsigned>(control.words[0]),
                  static_cast<unsigned>(control.words[1]));
  }
  return text;
}

unsigned raised_flags_now() { return x86::flags_of(x86::read_x87_status() | (has_sse() ? x86::read_mxcsr() : 0u)); }

void clear_flags_now() {
  x86::clear_x87_flags();
  if (has_sse()) x86::write_mxcsr(x86::read_mxcsr() & ~x86::exception_bits);
}

void deliver_pending_traps() { x86::wait_for_x87(); }

}  // namespace tgammaf_verify
