// SPDX-License-Identifier: MIT
// AArch64's caller modes: the traps that arrive here (optional in the architecture, and
// qemu delivers none), and FPCR's flush-to-zero (FZ), which flushes subnormal operands
// and results alike, and which qemu emulates.
#include <fenv.h>

#include <cstdint>
#include <cstdio>

#include "fp_flags.h"
#include "modes/caller_modes.h"
#include "modes/fenv_traps.h"

namespace tgammaf_verify {
namespace {

constexpr std::uint64_t fpcr_flush_to_zero = std::uint64_t{1} << 24;

std::uint64_t read_fpcr() {
  std::uint64_t value;
  __asm__ volatile("mrs %0, fpcr" : "=r"(value));
  return value;
}

void write_fpcr(std::uint64_t value) { __asm__ volatile("msr fpcr, %0" : : "r"(value)); }

}  // namespace

const std::vector<caller_mode>& caller_modes() {
  static const std::vector<caller_mode> modes = [] {
    std::vector<caller_mode> all = deliverable_trap_modes();
    all.push_back({"flush-to-zero", 0, 1u});
    return all;
  }();
  return modes;
}

void enter_caller_mode(const caller_mode& mode, tgammaf_tools::rounding_direction d) {
  enter_fenv_mode(mode, d);
  if (mode.setting != 0) write_fpcr(read_fpcr() | fpcr_flush_to_zero);
}

void leave_caller_modes() {
  write_fpcr(read_fpcr() & ~fpcr_flush_to_zero);
  leave_fenv_modes();
}

// FPCR holds the control alone; the flags are in FPSR.
control_state read_control() {
  control_state control;
  control.words[0] = static_cast<std::uint32_t>(read_fpcr());
  return control;
}

std::string control_text(const control_state& control) {
  char text[32];
  std::snprintf(text, sizeof text, "FPCR 0x%08x", static_cast<unsigned>(control.words[0]));
  return text;
}

unsigned raised_flags_now() { return tgammaf_tools::raised_flags(); }

void clear_flags_now() { feclearexcept(FE_ALL_EXCEPT); }

void deliver_pending_traps() {}

}  // namespace tgammaf_verify
