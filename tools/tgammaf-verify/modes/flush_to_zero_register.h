// SPDX-License-Identifier: MIT
// A processor whose flush-to-zero is one bit of a control register that <fenv.h> does
// not name (AArch64's FPCR.FZ, 32-bit Arm's FPSCR.FZ): its file
// (modes/<processor>/flush_to_zero_register.cpp) says how that register is read and
// written; modes/flush_to_zero_modes.cpp makes its caller modes of it, the traps that
// arrive there and flush-to-zero.
#pragma once

#include <cstdint>

namespace tgammaf_verify {

struct flush_to_zero_register {
  const char* name;  // for a report: "FPCR"
  std::uint32_t (*read)();
  void (*write)(std::uint32_t value);
  std::uint32_t flush_to_zero;  // the bit
  std::uint32_t status_bits;    // flags and conditions the register holds beside its control
};

extern const flush_to_zero_register this_processors_register;

}  // namespace tgammaf_verify
