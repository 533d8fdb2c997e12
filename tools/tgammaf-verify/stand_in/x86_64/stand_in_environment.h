// SPDX-License-Identifier: MIT
// The flags and rounding direction around each stand-in call on x86-64, read and written
// in the registers themselves: <fenv.h>'s fnstenv and fldenv cost several times the
// call. The caller's flags are put in MXCSR, with the x87 flags cleared; every read takes
// both units, and the direction is the one both units hold.
#pragma once

#include <cstdint>

#include "modes/x86_64/x86_registers.h"

namespace tgammaf_verify::stand_in_environment {

// Exactly `flags` (fp_flag bits) raised, in MXCSR.
struct prepared_flags {
  std::uint32_t mxcsr_flags;
};
inline prepared_flags prepare(unsigned flags) { return {x86::exception_bits_of(flags)}; }
inline void set(const prepared_flags& p) {
  x86::write_mxcsr((x86::read_mxcsr() & ~x86::exception_bits) | p.mxcsr_flags);
  x86::clear_x87_flags();
}
inline unsigned raised() { return x86::flags_of(x86::read_mxcsr() | x86::read_x87_status()); }
inline void raise(unsigned flags) { x86::write_mxcsr(x86::read_mxcsr() | x86::exception_bits_of(flags)); }
// The FE_* mode both units hold (MXCSR's rounding control sits 3 bits above the x87
// word's, and x86's FE_* values are the x87 word's); -1 when they differ.
inline int rounding_mode() {
  const auto sse = static_cast<int>((x86::read_mxcsr() >> 3) & 0xc00u);
  const int x87 = x86::read_x87_control() & 0xc00;
  return sse == x87 ? sse : -1;
}

}  // namespace tgammaf_verify::stand_in_environment
