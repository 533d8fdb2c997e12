// SPDX-License-Identifier: MIT
// AArch64: FPCR's flush-to-zero (FZ, bit 24) flushes subnormal operands and results
// alike, and qemu emulates it. FPCR holds the control alone (the flags are in FPSR); its
// upper 32 bits are reserved. Its traps are optional in the architecture, and qemu
// delivers none.
#include <cstdint>

#include "modes/flush_to_zero_register.h"

namespace tgammaf_verify {
namespace {

std::uint32_t read_fpcr() {
  std::uint64_t value;
  __asm__ volatile("mrs %0, fpcr" : "=r"(value));
  return static_cast<std::uint32_t>(value);
}

void write_fpcr(std::uint32_t value) {
  const std::uint64_t wide = value;
  __asm__ volatile("msr fpcr, %0" : : "r"(wide));
}

}  // namespace

const flush_to_zero_register this_processors_register{"FPCR", read_fpcr, write_fpcr, std::uint32_t{1} << 24, 0u};

}  // namespace tgammaf_verify
