// SPDX-License-Identifier: MIT
// Clearing and reading the exception flags between two calls on 32-bit x86. tgamma and
// the conversion run on the x87 here, and <fenv.h>'s fnstenv/fldenv per call cost more
// than tgamma itself: a call clears and reads the x87 status word only. MXCSR, which only
// SSE code sets, is cleared before a batch of calls and tested after it: a batch that
// raised any flag there is run again reading every flag, where each call clears and
// reads both.
#pragma once

#include <cstdint>

#include "fp_flags.h"

namespace tgammaf_verify {

enum class flag_reading { fast, every_flag };

class fast_flags {
 public:
  // Call after the rounding direction is set: clear() keeps MXCSR's control bits as found.
  explicit fast_flags(flag_reading how) : how_(how) {
    if (has_sse()) cleared_mxcsr_ = mxcsr() & ~exception_bits;
  }
  void clear() const {
    __asm__ volatile("fnclex");
    if (how_ == flag_reading::every_flag && has_sse()) __asm__ volatile("ldmxcsr %0" : : "m"(cleared_mxcsr_));
  }
  unsigned raw() const { return raw(how_); }
  static unsigned raw(flag_reading how) { return how == flag_reading::every_flag ? x87_raw() | sse_raw() : x87_raw(); }

  // raw(how) into memory.
  static void read_into(flag_reading how, unsigned& slot) { slot = raw(how); }
  static void begin_batch() {
    if (!has_sse()) return;
    const std::uint32_t cleared = mxcsr() & ~exception_bits;
    __asm__ volatile("ldmxcsr %0" : : "m"(cleared));
  }
  // Were all flags of the batch in the x87 status word, so that the fast reads saw them all?
  static bool batch_was_exact() { return sse_raw() == 0; }

  // IE ZE OE UE PE, the same bits in both registers; DE (0x02), denormal operand, is no IEEE flag.
  static unsigned to_flags(unsigned raw) {
    using namespace tgammaf_tools;
    return ((raw & 0x01u) ? unsigned{flag_invalid} : 0u) | ((raw & 0x04u) ? unsigned{flag_divbyzero} : 0u) |
           ((raw & 0x08u) ? unsigned{flag_overflow} : 0u) | ((raw & 0x10u) ? unsigned{flag_underflow} : 0u) |
           ((raw & 0x20u) ? unsigned{flag_inexact} : 0u);
  }

 private:
  static bool has_sse() {
    static const bool sse = __builtin_cpu_supports("sse");
    return sse;
  }
  static std::uint32_t mxcsr() {
    std::uint32_t value;
    __asm__ volatile("stmxcsr %0" : "=m"(value));
    return value;
  }
  static unsigned sse_raw() { return has_sse() ? mxcsr() & exception_bits : 0u; }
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
