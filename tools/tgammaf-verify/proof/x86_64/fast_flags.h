// SPDX-License-Identifier: MIT
// Setting and reading the exception flags between two calls on x86-64. feclearexcept's
// fnstenv/fldenv and even one fnstsw per call cost more than tgamma itself, so a call
// touches MXCSR only: one ldmxcsr puts the caller's flags in place with the control bits
// as the direction set them, one stmxcsr as tgamma is entered reads what it finds, one as
// it returns what it raised, and one afterwards the flags and the control bits together.
// The x87 control word is read as tgamma is entered (fnstcw costs well under a
// nanosecond). The x87 flags, which only x87 code raises, are cleared before a batch of
// calls and tested after it, with the control word: a batch that raised an x87 flag or
// changed the word is run again reading every flag, where every call sets and reads both
// units, at entry too.
#pragma once

#include <cstdint>

#include "fp_flags.h"

namespace tgammaf_verify {

enum class flag_reading { fast, every_flag };

// What tgamma found as it was entered, as fast_flags reads it: MXCSR whole, and the x87
// control word (with, when every flag is read, the x87 flags above it).
struct entry_reading {
  std::uint32_t raw = 0;
  std::uint32_t x87 = 0;
};

class fast_flags {
 public:
  // Call after the rounding direction is set: the caller's control is the default's in
  // that direction, in both units, and is what each call must find and leave. It is set
  // here, as the caller's own, so that what a call before left cannot become the next
  // batch's caller.
  explicit fast_flags(flag_reading how) : how_(how) {
    std::uint32_t mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    const std::uint32_t direction = mxcsr & mxcsr_rounding;
    control_ = default_mxcsr | direction;
    for (unsigned k = 0; k < caller_flag_sets; ++k) prepared_[k] = control_ | mxcsr_bits(caller_flags(k));
    // The same direction in the x87 word's rounding field (bits 10 and 11).
    x87_control_ = default_x87_control | (direction >> 3);
    const std::uint16_t word = static_cast<std::uint16_t>(x87_control_);
    __asm__ volatile("fldcw %0" : : "m"(word));
  }
  // Before a call: the flags raised are exactly caller_flags(k), the control bits as found.
  void prepare(unsigned k) const {
    __asm__ volatile("ldmxcsr %0" : : "m"(prepared_[k]));
    if (how_ == flag_reading::every_flag) __asm__ volatile("fnclex");
  }
  unsigned raw() const { return raw(how_); }
  // MXCSR in the low half; when every flag is read, the x87 flags in the high half.
  static unsigned raw(flag_reading how) {
    return how == flag_reading::every_flag ? mxcsr() | (x87_raw() << 16) : mxcsr();
  }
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
  // As tgamma is entered, into memory, with nothing waiting on the reads.
  static void read_entry_into(flag_reading how, entry_reading& slot) {
    __asm__ volatile("stmxcsr %0" : "=m"(slot.raw));
    std::uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    slot.x87 = how == flag_reading::fast ? word : word | (x87_raw() << 16);
  }
  // Whether tgamma found exactly the caller's flags and control, in the common case of an
  // argument whose widening raises nothing (denormal operand, no IEEE flag, aside).
  bool entry_as_prepared(const entry_reading& e, unsigned k) const {
    return (e.raw & ~denormal_operand) == prepared_[k] && e.x87 == x87_control_;
  }
  static unsigned entry_flags(const entry_reading& e) { return to_flags(e.raw | (e.x87 >> 16)); }
  static unsigned entry_control(const entry_reading& e) { return control_of(e.raw); }
  static unsigned entry_second_control(const entry_reading& e) { return e.x87 & 0xffffu; }
  // After a call, from its raw(): whether the control (rounding direction, traps,
  // flush-to-zero, denormals-are-zero; and the x87 control word when every flag is read)
  // is what the caller had set.
  bool control_kept(unsigned raw) const {
    if (control_of(raw) != control_) return false;
    return how_ == flag_reading::fast || x87_control() == x87_control_;
  }
  unsigned control() const { return control_; }
  unsigned second_control() const { return x87_control_; }
  static constexpr const char* control_names[2] = {"MXCSR", "x87 control"};
  static unsigned control_of(unsigned raw) { return raw & 0xffffu & ~exception_bits; }

  static void begin_batch() { __asm__ volatile("fnclex"); }
  // After a batch under this object, what the fast reads do not see: the x87 flags raised
  // since begin_batch, as a flag set, and whether the x87 control word is as set.
  static unsigned batch_flags() { return to_flags(x87_raw()); }
  bool batch_control_kept() const { return x87_control() == x87_control_; }
  // Of a raw() read when every flag is read: the flags of the unit that the fast reads
  // leave to the batch's.
  static unsigned batch_unit_flags(unsigned raw) { return to_flags(raw >> 16); }

  // The flags each input's call finds raised, k counting round the sets: every subset of
  // the five. A set that holds overflow, underflow or inexact hides whether the
  // conversion raised it; the calls under the other sets show that.
  static constexpr unsigned caller_flag_sets = 32;
  static constexpr unsigned caller_flags(unsigned k) { return k & tgammaf_tools::all_fp_flags; }
  // The set of k without invalid.
  static constexpr unsigned set_without_invalid(unsigned k) { return k & ~unsigned{tgammaf_tools::flag_invalid}; }

  // IE ZE OE UE PE, in either half; DE (0x02), denormal operand, is no IEEE flag, and nor
  // are the control bits above them, which read_into leaves in.
  static unsigned to_flags(unsigned raw) {
    using namespace tgammaf_tools;
    raw |= raw >> 16;
    return ((raw & 0x01u) ? unsigned{flag_invalid} : 0u) | ((raw & 0x04u) ? unsigned{flag_divbyzero} : 0u) |
           ((raw & 0x08u) ? unsigned{flag_overflow} : 0u) | ((raw & 0x10u) ? unsigned{flag_underflow} : 0u) |
           ((raw & 0x20u) ? unsigned{flag_inexact} : 0u);
  }

 private:
  static constexpr std::uint32_t mxcsr_bits(unsigned flags) {
    using namespace tgammaf_tools;
    return ((flags & flag_invalid) != 0 ? 0x01u : 0u) | ((flags & flag_divbyzero) != 0 ? 0x04u : 0u) |
           ((flags & flag_overflow) != 0 ? 0x08u : 0u) | ((flags & flag_underflow) != 0 ? 0x10u : 0u) |
           ((flags & flag_inexact) != 0 ? 0x20u : 0u);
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
  static constexpr std::uint32_t denormal_operand = 0x02u;
  static constexpr std::uint32_t mxcsr_rounding = 0x6000u;
  static constexpr std::uint32_t default_mxcsr = 0x1f80u;        // every exception masked
  static constexpr std::uint32_t default_x87_control = 0x037fu;  // masked, 64-bit precision
  std::uint32_t control_ = 0x1f80u;
  std::uint32_t prepared_[caller_flag_sets] = {};
  std::uint32_t x87_control_ = 0x037f;
  flag_reading how_;
};

}  // namespace tgammaf_verify
