// SPDX-License-Identifier: MIT
// Setting and reading the exception flags between two calls on 32-bit x86. tgamma and
// the conversion run on the x87 here, and <fenv.h>'s fnstenv/fldenv per call cost more
// than tgamma itself: a call clears the x87 status word, raises the caller's flags there
// by arithmetic, and reads the status and control words. MXCSR, which only SSE code sets,
// is cleared and noted before a batch of calls and tested after it: a batch that raised
// any flag there or changed its control bits is run again reading every flag, where each
// call sets and reads both.
#pragma once

#include <cstdint>

#include "fp_flags.h"

namespace tgammaf_verify {

enum class flag_reading { fast, every_flag };

class fast_flags {
 public:
  // Call after the rounding direction is set: the control as found is the one each call
  // must leave.
  explicit fast_flags(flag_reading how) : how_(how) {
    if (has_sse()) {
      mxcsr_control_ = mxcsr() & ~exception_bits;
      cleared_mxcsr_ = mxcsr_control_;
    }
    __asm__ volatile("fnstcw %0" : "=m"(x87_control_));
  }
  // Before a call: the flags raised are exactly caller_flags(k), the control as found.
  void prepare(unsigned k) const {
    __asm__ volatile("fnclex");
    // 0/0 raises invalid, 1/0 divide-by-zero; the exceptions are masked.
    if ((k & 1u) != 0) __asm__ volatile("fldz\n\tfdiv %%st(0), %%st\n\tfstp %%st(0)" : : : "st");
    if ((k & 2u) != 0)
      __asm__ volatile("fldz\n\tfld1\n\tfdiv %%st(1), %%st\n\tfstp %%st(0)\n\tfstp %%st(0)" : : : "st");
    if (how_ == flag_reading::every_flag && has_sse()) __asm__ volatile("ldmxcsr %0" : : "m"(cleared_mxcsr_));
  }
  unsigned raw() const { return raw(how_); }
  static unsigned raw(flag_reading how) { return how == flag_reading::every_flag ? x87_raw() | sse_raw() : x87_raw(); }

  // raw(how) into memory.
  static void read_into(flag_reading how, unsigned& slot) { slot = raw(how); }
  // After a call: whether the x87 control word (and MXCSR's control bits when every flag
  // is read) is what the caller had set.
  bool control_kept(unsigned /*raw*/) const {
    if (x87_control() != x87_control_) return false;
    return how_ == flag_reading::fast || !has_sse() || (mxcsr() & ~exception_bits) == mxcsr_control_;
  }
  unsigned control() const { return x87_control_; }
  static unsigned control_of(unsigned /*raw*/) { return x87_control(); }

  static void begin_batch() {
    if (!has_sse()) return;
    const std::uint32_t cleared = mxcsr() & ~exception_bits;
    __asm__ volatile("ldmxcsr %0" : : "m"(cleared));
  }
  // After a batch under this object, what the fast reads do not see: the SSE flags raised
  // since begin_batch, as a flag set, and whether MXCSR's control bits are as set.
  static unsigned batch_flags() { return to_flags(sse_raw()); }
  bool batch_control_kept() const { return !has_sse() || (mxcsr() & ~exception_bits) == mxcsr_control_; }

  // The flags each input's call finds raised, k counting round the sets: the subsets of
  // invalid and divide-by-zero, which converting a finite, infinite or quiet-NaN binary64
  // to binary32 never raises, so that the conversion's own flags stay exactly checked.
  static constexpr unsigned caller_flag_sets = 4;
  static constexpr unsigned caller_flags(unsigned k) {
    return ((k & 1u) != 0 ? unsigned{tgammaf_tools::flag_invalid} : 0u) |
           ((k & 2u) != 0 ? unsigned{tgammaf_tools::flag_divbyzero} : 0u);
  }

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
  static std::uint16_t x87_control() {
    std::uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
  }

  // The status bits, denormal operand (0x02) included.
  static constexpr std::uint32_t exception_bits = 0x3fu;
  std::uint32_t mxcsr_control_ = 0x1f80u;
  std::uint32_t cleared_mxcsr_ = 0x1f80u;
  std::uint16_t x87_control_ = 0x037f;
  flag_reading how_;
};

}  // namespace tgammaf_verify
