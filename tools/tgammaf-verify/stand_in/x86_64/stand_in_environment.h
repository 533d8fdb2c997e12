// SPDX-License-Identifier: MIT
// The flags and rounding direction around each stand-in call on x86-64, read and written
// in the registers themselves: <fenv.h>'s fnstenv and fldenv cost several times the
// call. The caller's flags are put in MXCSR, with the x87 flags cleared; every read takes
// both units, and the direction is the one both units hold.
#pragma once

#include <fenv.h>

#include <cstdint>

#include "fp_flags.h"

namespace tgammaf_verify::stand_in_environment {

namespace registers {

constexpr std::uint32_t exception_bits = 0x3du;  // IE ZE OE UE PE, in both units

inline std::uint32_t mxcsr() {
  std::uint32_t value;
  __asm__ volatile("stmxcsr %0" : "=m"(value));
  return value;
}
inline void set_mxcsr(std::uint32_t value) { __asm__ volatile("ldmxcsr %0" : : "m"(value)); }
inline std::uint16_t x87_status() {
  std::uint16_t status;
  __asm__ volatile("fnstsw %0" : "=am"(status));
  return status;
}
inline std::uint16_t x87_control() {
  std::uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}
constexpr unsigned to_flags(std::uint32_t raw) {
  using namespace tgammaf_tools;
  return ((raw & 0x01u) ? unsigned{flag_invalid} : 0u) | ((raw & 0x04u) ? unsigned{flag_divbyzero} : 0u) |
         ((raw & 0x08u) ? unsigned{flag_overflow} : 0u) | ((raw & 0x10u) ? unsigned{flag_underflow} : 0u) |
         ((raw & 0x20u) ? unsigned{flag_inexact} : 0u);
}
constexpr std::uint32_t from_flags(unsigned flags) {
  using namespace tgammaf_tools;
  return ((flags & flag_invalid) != 0 ? 0x01u : 0u) | ((flags & flag_divbyzero) != 0 ? 0x04u : 0u) |
         ((flags & flag_overflow) != 0 ? 0x08u : 0u) | ((flags & flag_underflow) != 0 ? 0x10u : 0u) |
         ((flags & flag_inexact) != 0 ? 0x20u : 0u);
}

}  // namespace registers

// Exactly `flags` (fp_flag bits) raised, in MXCSR.
struct prepared_flags {
  std::uint32_t mxcsr_flags;
};
inline prepared_flags prepare(unsigned flags) { return {registers::from_flags(flags)}; }
inline void set(const prepared_flags& p) {
  registers::set_mxcsr((registers::mxcsr() & ~0x3fu) | p.mxcsr_flags);
  __asm__ volatile("fnclex");
}
inline unsigned raised() { return registers::to_flags(registers::mxcsr() | registers::x87_status()); }
inline void raise(unsigned flags) { registers::set_mxcsr(registers::mxcsr() | registers::from_flags(flags)); }
// The FE_* mode both units hold (MXCSR's rounding control sits 3 bits above the x87
// word's); -1 when they differ.
inline int rounding_mode() {
  const auto sse = static_cast<int>((registers::mxcsr() >> 3) & 0xc00u);
  const int x87 = registers::x87_control() & 0xc00;
  return sse == x87 ? sse : -1;
}

}  // namespace tgammaf_verify::stand_in_environment
