// SPDX-License-Identifier: MIT
// 32-bit Arm's caller modes: the traps that arrive here (optional in VFP, and qemu
// delivers none), and FPSCR's flush-to-zero (FZ), which flushes subnormal operands and
// results alike, and which qemu emulates.
#include <fenv.h>

#include <cstdint>
#include <cstdio>

#include "fp_flags.h"
#include "modes/caller_modes.h"
#include "modes/fenv_traps.h"

namespace tgammaf_verify {
namespace {

constexpr std::uint32_t fpscr_flush_to_zero = std::uint32_t{1} << 24;
// The condition flags (N, Z, C, V), the cumulative exception flags and input-denormal:
// status, not control.
constexpr std::uint32_t fpscr_status_bits = 0xf000009fu;

std::uint32_t read_fpscr() {
  std::uint32_t value;
  __asm__ volatile("vmrs %0, fpscr" : "=r"(value));
  return value;
}

void write_fpscr(std::uint32_t value) { __asm__ volatile("vmsr fpscr, %0" : : "r"(value)); }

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
  if (mode.setting != 0) write_fpscr(read_fpscr() | fpscr_flush_to_zero);
}

void leave_caller_modes() {
  write_fpscr(read_fpscr() & ~fpscr_flush_to_zero);
  leave_fenv_modes();
}

control_state read_control() {
  control_state control;
  control.words[0] = read_fpscr() & ~fpscr_status_bits;
  return control;
}

std::string control_text(const control_state& control) {
  char text[48];
  std::snprintf(text, sizeof text, "FPSCR control 0x%08x", static_cast<unsigned>(control.words[0]));
  return text;
}

unsigned raised_flags_now() { return tgammaf_tools::raised_flags(); }

void clear_flags_now() { feclearexcept(FE_ALL_EXCEPT); }

void deliver_pending_traps() {}

}  // namespace tgammaf_verify
