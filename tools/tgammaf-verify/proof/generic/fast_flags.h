// SPDX-License-Identifier: MIT
// Setting and reading the exception flags between two calls, through <fenv.h>: every
// read sees every flag, so a batch never needs a second run. The control checked after
// each call is the rounding direction, which is what <fenv.h> names on every processor;
// as tgamma is entered, the processor's whole control register as well (control_word.h).
#pragma once

#include <fenv.h>

#include <array>

#include "control_word.h"
#include "fp_flags.h"

namespace tgammaf_verify {

enum class flag_reading { fast, every_flag };

// What tgamma found as it was entered: the raised flags (FE_* bits), the rounding mode
// and the processor's control bits.
struct entry_reading {
  unsigned raw = 0;
  int rounding = 0;
  unsigned control = 0;
};

class fast_flags {
 public:
  // Call after the rounding direction is set: the direction as found is the one each
  // call must leave. What each set really raises is read back: a processor may raise
  // inexact with overflow or underflow.
  explicit fast_flags(flag_reading /*always every flag*/) : rounding_(fegetround()), control_(control_word()) {
    for (unsigned k = 0; k < caller_flag_sets; ++k) {
      feclearexcept(FE_ALL_EXCEPT);
      feraiseexcept(tgammaf_tools::fenv_from_flags(k));
      fegetexceptflag(&prepared_[k], FE_ALL_EXCEPT);
    }
    feclearexcept(FE_ALL_EXCEPT);
    for (unsigned k = 0; k < caller_flag_sets; ++k) raised_[k] = raised_by(k);
  }
  // Before a call: the flags raised are exactly caller_flags(k).
  void prepare(unsigned k) const { fesetexceptflag(&prepared_[k], FE_ALL_EXCEPT); }
  unsigned raw() const { return raw(flag_reading::every_flag); }
  static unsigned raw(flag_reading) { return static_cast<unsigned>(fetestexcept(FE_ALL_EXCEPT)); }
  // raw(how) into memory.
  static void read_into(flag_reading how, unsigned& slot) { slot = raw(how); }
  static void read_entry_into(flag_reading how, entry_reading& slot) {
    slot.raw = raw(how);
    slot.rounding = fegetround();
    slot.control = control_word();
  }
  bool entry_as_prepared(const entry_reading& e, unsigned k) const {
    return to_flags(e.raw) == raised_[k] && e.rounding == rounding_ && e.control == control_;
  }
  static unsigned entry_flags(const entry_reading& e) { return to_flags(e.raw); }
  static unsigned entry_control(const entry_reading& e) { return static_cast<unsigned>(e.rounding); }
  static unsigned entry_second_control(const entry_reading& e) { return e.control; }
  // After a call: whether the rounding direction is the one the caller had set.
  bool control_kept(unsigned /*raw*/) const { return fegetround() == rounding_; }
  unsigned control() const { return static_cast<unsigned>(rounding_); }
  unsigned second_control() const { return control_; }
  static constexpr const char* control_names[2] = {"rounding mode", "control register"};
  static unsigned control_of(unsigned /*raw*/) { return static_cast<unsigned>(fegetround()); }

  static void begin_batch() {}
  bool batch_control_kept() const { return true; }
  static unsigned batch_flags() { return 0; }
  static unsigned batch_unit_flags(unsigned /*raw*/) { return 0; }

  // The flags each input's call finds raised, k counting round the sets: every subset of
  // the five, with what raising it raises besides. A set that holds overflow, underflow
  // or inexact hides whether the conversion raised it; the calls under the other sets
  // show that.
  static constexpr unsigned caller_flag_sets = 32;
  static unsigned caller_flags(unsigned k) { return raised_by(k); }
  // The set of k without invalid.
  static constexpr unsigned set_without_invalid(unsigned k) { return k & ~unsigned{tgammaf_tools::flag_invalid}; }

  static unsigned to_flags(unsigned raw) { return tgammaf_tools::flags_from_fenv(static_cast<int>(raw)); }

 private:
  // What raising set k raises here, found once by raising each, with the flags as found
  // put back: the first fast_flags, made before any call it checks, finds them.
  static unsigned raised_by(unsigned k) {
    static const std::array<unsigned, caller_flag_sets> raised = [] {
      std::array<unsigned, caller_flag_sets> found{};
      fexcept_t before;
      fegetexceptflag(&before, FE_ALL_EXCEPT);
      for (unsigned set = 0; set < caller_flag_sets; ++set) {
        feclearexcept(FE_ALL_EXCEPT);
        feraiseexcept(tgammaf_tools::fenv_from_flags(set));
        found[set] = to_flags(static_cast<unsigned>(fetestexcept(FE_ALL_EXCEPT)));
      }
      fesetexceptflag(&before, FE_ALL_EXCEPT);
      return found;
    }();
    return raised[k];
  }

  int rounding_;
  unsigned control_;
  fexcept_t prepared_[caller_flag_sets] = {};
  unsigned raised_[caller_flag_sets] = {};
};

}  // namespace tgammaf_verify
