// SPDX-License-Identifier: MIT
// x86-64's caller modes: each trap unmasked in both units, as feenableexcept unmasks it;
// MXCSR's flush-to-zero and denormals-are-zero, alone and together; and the x87
// precision control at 24 and 53 bits, which SSE arithmetic ignores but x87 code obeys.
#include <cstdio>

#include "fp_flags.h"
#include "modes/caller_modes.h"
#include "modes/x86_64/x86_registers.h"

namespace tgammaf_verify {
namespace {

using namespace tgammaf_tools;

// The setting: MXCSR's extra bits below 0x10000, the x87 precision field above.
constexpr std::uint32_t precision_64 = 3u << 16;
constexpr std::uint32_t precision_53 = 2u << 16;
constexpr std::uint32_t precision_24 = 0u << 16;

}  // namespace

const std::vector<caller_mode>& caller_modes() {
  static const std::vector<caller_mode> modes = [] {
    std::vector<caller_mode> all = x86::trap_modes(precision_64);
    all.insert(all.end(), {
                              {"flush-to-zero", 0, x86::mxcsr_flush_to_zero | precision_64},
                              {"denormals-are-zero", 0, x86::mxcsr_denormals_are_zero | precision_64},
                              {"flush-to-zero and denormals-are-zero", 0,
                               x86::mxcsr_flush_to_zero | x86::mxcsr_denormals_are_zero | precision_64},
                              {"x87 precision 24 bits", 0, precision_24},
                              {"x87 precision 53 bits", 0, precision_53},
                          });
    return all;
  }();
  return modes;
}

void enter_caller_mode(const caller_mode& mode, rounding_direction d) {
  x86::write_x87_control(x86::x87_for(d, mode.trapped, mode.setting >> 16));
  x86::write_mxcsr(x86::mxcsr_for(d, mode.trapped, mode.setting & 0xffffu));
}

void leave_caller_modes() {
  x86::write_x87_control(x86::x87_default);
  x86::write_mxcsr(x86::mxcsr_default);
}

control_state read_control() {
  control_state control;
  control.words[0] = x86::read_mxcsr() & ~x86::exception_bits;
  control.words[1] = x86::read_x87_control();
  return control;
}

std::string control_text(const control_state& control) {
  char text[64];
  std::snprintf(text, sizeof text, "MXCSR 0x%04x, x87 control 0x%04x", static_cast<unsigned>(control.words[0]),
                static_cast<unsigned>(control.words[1]));
  return text;
}

unsigned raised_flags_now() { return x86::flags_of(x86::read_mxcsr() | x86::read_x87_status()); }

void clear_flags_now() {
  x86::clear_x87_flags();
  x86::write_mxcsr(x86::read_mxcsr() & ~x86::exception_bits);
}

void deliver_pending_traps() { x86::wait_for_x87(); }

}  // namespace tgammaf_verify
