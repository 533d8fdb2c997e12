// SPDX-License-Identifier: MIT
// 32-bit Arm: FPSCR's flush-to-zero (FZ, bit 24) flushes subnormal operands and results
// alike, and qemu emulates it. FPSCR also holds the condition flags (N, Z, C, V), the
// cumulative exception flags and input-denormal, which are status, not control. Its
// traps are optional in VFP, and qemu delivers none.
#include <cstdint>

#include "modes/flush_to_zero_register.h"

namespace tgammaf_verify {
namespace {

std::uint32_t read_fpscr() {
  std::uint32_t value;
  __asm__ volatile("vmrs %0, fpscr" : "=r"(value));
  return value;
}

void write_fpscr(std::uint32_t value) { __asm__ volatile("vmsr fpscr, %0" : : "r"(value)); }

// The status bits: N, Z, C, V, then input-denormal and the cumulative exception flags.
constexpr std::uint32_t fpscr_status_bits = 0xf000009fu;

}  // namespace

const flush_to_zero_register this_processors_register{"FPSCR", read_fpscr, write_fpscr, std::uint32_t{1} << 24,
                                                      fpscr_status_bits};

}  // namespace tgammaf_verify
