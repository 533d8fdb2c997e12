// SPDX-License-Identifier: MIT
// Clearing and reading the exception flags between two calls on x86-64. feclearexcept's
// fnstenv/fldenv and even one fnstsw per call cost more than tgamma itself, so a call
// touches MXCSR only. The x87 flags, which only x87 code raises, are cleared before a
// batch of calls and tested after it: a batch that raised any is run again reading every
// flag, where every call clears and reads both.
#pragma once

#include <cstdint>

#include "fp_flags.h"

namespace tgammaf_verify {

enum class flag_reading { fast, every_flag };

class fast_flags {
 public:
  // Call after the rounding direction is set: clear() keeps MXCSR's control bits as found.
  explicit fast_flags(flag_reading how) : how_(how) {
    std::uint32_t mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    cleared_mxcsr_ = mxcsr & ~exception_bits;
  }
  void clear() const {
    __asm__ volatile("ldmxcsr %0" : : "m"(cleared_mxcsr_));
    if (how_ == flag_reading::every_flag) __asm__ volatile("fnclex");
  }
  unsigned raw() const { return raw(how_); }
  static unsigned raw(flag_reading how) { return how == flag_reading::every_flag ? sse_raw() | x87_raw() : sse_raw(); }
  // raw(how) into memory. The fast read stores MXCSR whole, control bits and all: no
  // instruction then waits on the read, which itself waits on the call's last operations.
  static void read_into(flag_reading how, unsigned& slot) {
    static_assert(sizeof slot == 4, "stmxcsr stores 32 bits");
    if (how == flag_reading::fast) {
      __asm__ volatile("stmxcsr %0" : "=m"(slot));
    } else {
      slot = raw(how);
    }
  }

  static void begin_batch() { __asm__ volatile("fnclex"); }
  // Were all flags of the batch in MXCSR, so that the fast reads saw them all?
  static bool batch_was_exact() { return (x87_raw() & exception_bits) == 0; }

  // IE ZE OE UE PE; DE (0x02), denormal operand, is no IEEE flag, and nor are the
  // control bits above them, which read_into leaves in.
  static unsigned to_flags(unsigned raw) {
    using namespace tgammaf_tools;
    return ((raw & 0x01u) ? unsigned{flag_invalid} : 0u) | ((raw & 0x04u) ? unsigned{flag_divbyzero} : 0u) |
           ((raw & 0x08u) ? unsigned{flag_overflow} : 0u) | ((raw & 0x10u) ? unsigned{flag_underflow} : 0u) |
           ((raw & 0x20u) ? unsigned{flag_inexact} : 0u);
  }

 private:
  static unsigned sse_raw() {
    std::uint32_t mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    return mxcsr & exception_bits;
  }
  static unsigned x87_raw() {
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=am"(status));
    return status & exception_bits;
  }

  static constexpr std::uint32_t exception_bits = 0x3du;
  std::uint32_t cleared_mxcsr_ = 0x1f80u;
  flag_reading how_;
};

}  // namespace tgammaf_verify
