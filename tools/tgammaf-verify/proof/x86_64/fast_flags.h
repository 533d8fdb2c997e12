// SPDX-License-Identifier: MIT
// Setting and reading the exception flags between two calls on x86-64. feclearexcept's
// fnstenv/fldenv and even one fnstsw per call cost more than tgamma itself, so a call
// touches MXCSR only: one ldmxcsr puts the caller's flags in place with the control bits
// as the direction set them, one stmxcsr afterwards reads the flags and the control bits
// together. The x87 flags and control word, which only x87 code touches, are cleared and
// noted before a batch of calls and tested after it: a batch that raised an x87 flag or
// changed the word is run again reading every flag, where every call sets and reads both
// units.
#pragma once

#include <cstdint>

#include "fp_flags.h"

namespace tgammaf_verify {

enum class flag_reading { fast, every_flag };

class fast_flags {
 public:
  // Call after the rounding direction is set: the control bits as found are the ones each
  // call must leave.
  explicit fast_flags(flag_reading how) : how_(how) {
    std::uint32_t mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    control_ = mxcsr & ~exception_bits;
    for (unsigned k = 0; k < caller_flag_sets; ++k) prepared_[k] = control_ | mxcsr_bits(caller_flags(k));
    __asm__ volatile("fnstcw %0" : "=m"(x87_control_));
  }
  // Before a call: the flags raised are exactly caller_flags(k), the control bits as found.
  void prepare(unsigned k) const {
    __asm__ volatile("ldmxcsr %0" : : "m"(prepared_[k]));
    if (how_ == flag_reading::every_flag) __asm__ volatile("fnclex");
  }
  unsigned raw() const { return raw(how_); }
  static unsigned raw(flag_reading how) { return how == flag_reading::every_flag ? mxcsr() | x87_raw() : mxcsr(); }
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
  // After a call, from its raw(): whether the control (rounding direction, traps,
  // flush-to-zero, denormals-are-zero; and the x87 control word when every flag is read)
  // is what the caller had set.
  bool control_kept(unsigned raw) const {
    if ((raw & ~exception_bits) != control_) return false;
    return how_ == flag_reading::fast || x87_control() == x87_control_;
  }
  unsigned control() const { return control_; }
  static unsigned control_of(unsigned raw) { return raw & ~exception_bits; }

  static void begin_batch() { __asm__ volatile("fnclex"); }
  // After a batch under this object, what the fast reads do not see: the x87 flags raised
  // since begin_batch, as a flag set, and whether the x87 control word is as set.
  static unsigned batch_flags() { return to_flags(x87_raw()); }
  bool batch_control_kept() const { return x87_control() == x87_control_; }

  // The flags each input's call finds raised, k counting round the sets: the subsets of
  // invalid and divide-by-zero, which converting a finite, infinite or quiet-NaN binary64
  // to binary32 never raises, so that the conversion's own flags stay exactly checked.
  static constexpr unsigned caller_flag_sets = 4;
  static constexpr unsigned caller_flags(unsigned k) {
    return ((k & 1u) != 0 ? unsigned{tgammaf_tools::flag_invalid} : 0u) |
           ((k & 2u) != 0 ? unsigned{tgammaf_tools::flag_divbyzero} : 0u);
  }

  // IE ZE OE UE PE; DE (0x02), denormal operand, is no IEEE flag, and nor are the
  // control bits above them, which read_into leaves in.
  static unsigned to_flags(unsigned raw) {
    using namespace tgammaf_tools;
    return ((raw & 0x01u) ? unsigned{flag_invalid} : 0u) | ((raw & 0x04u) ? unsigned{flag_divbyzero} : 0u) |
           ((raw & 0x08u) ? unsigned{flag_overflow} : 0u) | ((raw & 0x10u) ? unsigned{flag_underflow} : 0u) |
           ((raw & 0x20u) ? unsigned{flag_inexact} : 0u);
  }

 private:
  static constexpr std::uint32_t mxcsr_bits(unsigned flags) {
    using namespace tgammaf_tools;
    return ((flags & flag_invalid) != 0 ? 0x01u : 0u) | ((flags & flag_divbyzero) != 0 ? 0x04u : 0u);
  }
  static unsigned mxcsr() {
    std::uint32_t value;
    __asm__ volatile("stmxcsr %0" : "=m"(value));
    return value;
  }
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
  std::uint32_t control_ = 0x1f80u;
  std::uint32_t prepared_[caller_flag_sets] = {};
  std::uint16_t x87_control_ = 0x037f;
  flag_reading how_;
};

}  // namespace tgammaf_verify
