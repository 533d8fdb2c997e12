// SPDX-License-Identifier: MIT
// Setting and reading the exception flags between two calls on 32-bit x86. tgamma and
// the conversion run on the x87 here, and <fenv.h>'s fnstenv/fldenv per call cost more
// than tgamma itself: a call clears the x87 status word, raises the caller's flags there
// by arithmetic, and reads the status and control words, as tgamma is entered and after
// the call; MXCSR's control bits are read as tgamma is entered too. MXCSR, which only SSE
// code sets, is cleared and noted before a batch of calls and tested after it: a batch
// that raised any flag there or changed its control bits is run again reading every
// flag, where each call sets and reads both.
#pragma once

#include <cstdint>

#include "fp_flags.h"

namespace tgammaf_verify {

enum class flag_reading { fast, every_flag };

// What tgamma found as it was entered: the x87 status flags (with MXCSR's when every flag
// is read), the x87 control word and MXCSR's control bits.
struct entry_reading {
  unsigned raw = 0;
  unsigned x87_control = 0;
  unsigned mxcsr_control = 0;
};

class fast_flags {
 public:
  // Call after the rounding direction is set: the caller's control is the default's in
  // that direction, in both units, and is what each call must find and leave. It is set
  // here, as the caller's own, so that what a call before left cannot become the next
  // batch's caller.
  explicit fast_flags(flag_reading how) : how_(how) {
    const unsigned direction = x87_control() & 0x0c00u;  // the same field in MXCSR is bits 13 and 14
    x87_control_ = static_cast<std::uint16_t>(0x037fu | direction);
    __asm__ volatile("fldcw %0" : : "m"(x87_control_));
    if (has_sse()) {
      mxcsr_control_ = 0x1f80u | (direction << 3);
      cleared_mxcsr_ = mxcsr_control_;
      __asm__ volatile("ldmxcsr %0" : : "m"(cleared_mxcsr_));
    }
  }
  // Before a call: the flags raised are exactly caller_flags(k).
  void prepare(unsigned k) const {
    __asm__ volatile("fnclex");
    // 0/0 raises invalid, 1/0 divide-by-zero; storing a binary64 beyond binary32's range
    // raises overflow, one below it underflow, and a third inexact (each of the stores
    // inexact too); the exceptions are masked.
    if ((k & 1u) != 0) __asm__ volatile("fldz\n\tfdiv %%st(0), %%st\n\tfstp %%st(0)" : : : "st");
    if ((k & 2u) != 0)
      __asm__ volatile("fldz\n\tfld1\n\tfdiv %%st(1), %%st\n\tfstp %%st(0)\n\tfstp %%st(0)" : : : "st");
    if ((k & 4u) != 0) store_as_binary32(1e300);
    if ((k & 8u) != 0) store_as_binary32(1e-300);
    if ((k & 16u) != 0) store_as_binary32(1.0 / 3.0);
    if (how_ == flag_reading::every_flag && has_sse()) __asm__ volatile("ldmxcsr %0" : : "m"(cleared_mxcsr_));
  }
  unsigned raw() const { return raw(how_); }
  // The x87 flags in the low half; when every flag is read, MXCSR's in the high half.
  static unsigned raw(flag_reading how) {
    return how == flag_reading::every_flag ? x87_raw() | (sse_raw() << 16) : x87_raw();
  }

  // raw(how) into memory.
  static void read_into(flag_reading how, unsigned& slot) { slot = raw(how); }
  static void read_entry_into(flag_reading how, entry_reading& slot) {
    slot.raw = raw(how);
    slot.x87_control = x87_control();
    slot.mxcsr_control = has_sse() ? mxcsr() & ~exception_bits : 0x1f80u;
  }
  bool entry_as_prepared(const entry_reading& e, unsigned k) const {
    return to_flags(e.raw) == caller_flags(k) && e.x87_control == x87_control_ && e.mxcsr_control == mxcsr_control_;
  }
  static unsigned entry_flags(const entry_reading& e) { return to_flags(e.raw); }
  static unsigned entry_control(const entry_reading& e) { return e.x87_control; }
  static unsigned entry_second_control(const entry_reading& e) { return e.mxcsr_control; }
  // After a call: whether the x87 control word (and MXCSR's control bits when every flag
  // is read) is what the caller had set.
  bool control_kept(unsigned /*raw*/) const {
    if (x87_control() != x87_control_) return false;
    return how_ == flag_reading::fast || !has_sse() || (mxcsr() & ~exception_bits) == mxcsr_control_;
  }
  unsigned control() const { return x87_control_; }
  unsigned second_control() const { return mxcsr_control_; }
  static constexpr const char* control_names[2] = {"x87 control", "MXCSR"};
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
  // Of a raw() read when every flag is read: the flags of the unit that the fast reads
  // leave to the batch's.
  static unsigned batch_unit_flags(unsigned raw) { return to_flags(raw >> 16); }

  // The flags each input's call finds raised, k counting round the sets: every subset of
  // the five that arithmetic raises, overflow and underflow with inexact. A set that
  // holds overflow, underflow or inexact hides whether the conversion raised it; the
  // calls under the other sets show that.
  static constexpr unsigned caller_flag_sets = 32;
  static constexpr unsigned caller_flags(unsigned k) {
    using namespace tgammaf_tools;
    return (k & all_fp_flags) | ((k & (flag_overflow | flag_underflow)) != 0 ? unsigned{flag_inexact} : 0u);
  }
  // The set of k without invalid.
  static constexpr unsigned set_without_invalid(unsigned k) { return k & ~unsigned{tgammaf_tools::flag_invalid}; }

  // IE ZE OE UE PE, the same bits in both registers and either half; DE (0x02), denormal
  // operand, is no IEEE flag.
  static unsigned to_flags(unsigned raw) {
    using namespace tgammaf_tools;
    raw |= raw >> 16;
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
  static void store_as_binary32(double value) {
    volatile float stored = 0.0f;
    __asm__ volatile("fldl %1\n\tfstps %0" : "=m"(stored) : "m"(value));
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
