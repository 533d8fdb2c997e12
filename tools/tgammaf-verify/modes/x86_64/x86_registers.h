// SPDX-License-Identifier: MIT
// The two x86 control registers as the caller's modes use them: MXCSR (SSE) and the x87
// control and status words, with the rounding direction and the trap masks in each one's
// own encoding. Shared by x86-64 and 32-bit x86.
#pragma once

#include <cstdint>
#include <vector>

#include "fp_flags.h"
#include "modes/caller_modes.h"
#include "rounding_direction.h"

namespace tgammaf_verify::x86 {

constexpr std::uint32_t mxcsr_default = 0x1f80u;
constexpr std::uint32_t mxcsr_flush_to_zero = 0x8000u;
constexpr std::uint32_t mxcsr_denormals_are_zero = 0x0040u;
constexpr std::uint16_t x87_default = 0x037f;
constexpr std::uint16_t x87_precision_bits = 0x0300;
// The status bits, denormal operand (0x02) included.
constexpr std::uint32_t exception_bits = 0x3fu;

// The direction's two bits: to nearest 0, downward 1, upward 2, toward zero 3.
constexpr std::uint32_t rounding_bits(tgammaf_tools::rounding_direction d) {
  using tgammaf_tools::rounding_direction;
  return d == rounding_direction::downward      ? 1u
         : d == rounding_direction::upward      ? 2u
         : d == rounding_direction::toward_zero ? 3u
                                                : 0u;
}

// An fp_flag set as the x86 status and mask bits: IE 0x01, ZE 0x04, OE 0x08, UE 0x10, PE 0x20.
constexpr std::uint32_t exception_bits_of(unsigned flags) {
  using namespace tgammaf_tools;
  return ((flags & flag_invalid) != 0 ? 0x01u : 0u) | ((flags & flag_divbyzero) != 0 ? 0x04u : 0u) |
         ((flags & flag_overflow) != 0 ? 0x08u : 0u) | ((flags & flag_underflow) != 0 ? 0x10u : 0u) |
         ((flags & flag_inexact) != 0 ? 0x20u : 0u);
}
constexpr unsigned flags_of(std::uint32_t bits) {
  using namespace tgammaf_tools;
  return ((bits & 0x01u) != 0 ? unsigned{flag_invalid} : 0u) | ((bits & 0x04u) != 0 ? unsigned{flag_divbyzero} : 0u) |
         ((bits & 0x08u) != 0 ? unsigned{flag_overflow} : 0u) | ((bits & 0x10u) != 0 ? unsigned{flag_underflow} : 0u) |
         ((bits & 0x20u) != 0 ? unsigned{flag_inexact} : 0u);
}

// MXCSR with the direction, the traps of `trapped` unmasked and `extra` set; no flag raised.
constexpr std::uint32_t mxcsr_for(tgammaf_tools::rounding_direction d, unsigned trapped, std::uint32_t extra) {
  return (mxcsr_default & ~(exception_bits_of(trapped) << 7)) | (rounding_bits(d) << 13) | extra;
}
// The x87 control word with the direction, the traps of `trapped` unmasked and the
// precision field `precision` (0: 24 bits, 2: 53, 3: 64).
constexpr std::uint16_t x87_for(tgammaf_tools::rounding_direction d, unsigned trapped, std::uint32_t precision) {
  return static_cast<std::uint16_t>(((x87_default & ~x87_precision_bits & ~exception_bits_of(trapped)) |
                                     (rounding_bits(d) << 10) | (precision << 8)) &
                                    0xffffu);
}

// The five traps, each unmasked alone, as both x86 processors' tables begin; `setting`
// is the rest of the mode, left as a process starts.
inline std::vector<caller_mode> trap_modes(std::uint32_t setting) {
  using namespace tgammaf_tools;
  return {{"invalid trapped", flag_invalid, setting},
          {"divide-by-zero trapped", flag_divbyzero, setting},
          {"overflow trapped", flag_overflow, setting},
          {"underflow trapped", flag_underflow, setting},
          {"inexact trapped", flag_inexact, setting}};
}

inline std::uint32_t read_mxcsr() {
  std::uint32_t value;
  __asm__ volatile("stmxcsr %0" : "=m"(value));
  return value;
}
inline void write_mxcsr(std::uint32_t value) { __asm__ volatile("ldmxcsr %0" : : "m"(value)); }
inline std::uint16_t read_x87_control() {
  std::uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}
// Clears the x87 flags first, so that unmasking one that is raised does not trap.
inline void write_x87_control(std::uint16_t word) {
  __asm__ volatile("fnclex");
  __asm__ volatile("fldcw %0" : : "m"(word));
}
inline std::uint32_t read_x87_status() {
  std::uint16_t status;
  __asm__ volatile("fnstsw %0" : "=am"(status));
  return status;
}
inline void clear_x87_flags() { __asm__ volatile("fnclex"); }
inline void wait_for_x87() { __asm__ volatile("fwait"); }

}  // namespace tgammaf_verify::x86
