// SPDX-License-Identifier: MIT
// Setting and reading the exception flags between two calls, through <fenv.h>: every
// read sees every flag, so a batch never needs a second run. The control checked after
// each call is the rounding direction, which is what <fenv.h> names on every processor.
#pragma once

#include <fenv.h>

#include "fp_flags.h"

namespace tgammaf_verify {

enum class flag_reading { fast, every_flag };

class fast_flags {
 public:
  // Call after the rounding direction is set: the direction as found is the one each
  // call must leave.
  explicit fast_flags(flag_reading /*always every flag*/) : rounding_(fegetround()) {
    for (unsigned k = 0; k < caller_flag_sets; ++k) {
      feclearexcept(FE_ALL_EXCEPT);
      feraiseexcept(tgammaf_tools::fenv_from_flags(caller_flags(k)));
      fegetexceptflag(&prepared_[k], FE_ALL_EXCEPT);
    }
    feclearexcept(FE_ALL_EXCEPT);
  }
  // Before a call: the flags raised are exactly caller_flags(k).
  void prepare(unsigned k) const { fesetexceptflag(&prepared_[k], FE_ALL_EXCEPT); }
  unsigned raw() const { return raw(flag_reading::every_flag); }
  static unsigned raw(flag_reading) { return static_cast<unsigned>(fetestexcept(FE_ALL_EXCEPT)); }
  // raw(how) into memory.
  static void read_into(flag_reading how, unsigned& slot) { slot = raw(how); }
  // After a call: whether the rounding direction is the one the caller had set.
  bool control_kept(unsigned /*raw*/) const { return fegetround() == rounding_; }
  unsigned control() const { return static_cast<unsigned>(rounding_); }
  static unsigned control_of(unsigned /*raw*/) { return static_cast<unsigned>(fegetround()); }

  static void begin_batch() {}
  bool batch_control_kept() const { return true; }
  static unsigned batch_flags() { return 0; }

  // The flags each input's call finds raised, k counting round the sets: the subsets of
  // invalid and divide-by-zero, which converting a finite, infinite or quiet-NaN binary64
  // to binary32 never raises, so that the conversion's own flags stay exactly checked.
  static constexpr unsigned caller_flag_sets = 4;
  static constexpr unsigned caller_flags(unsigned k) {
    return ((k & 1u) != 0 ? unsigned{tgammaf_tools::flag_invalid} : 0u) |
           ((k & 2u) != 0 ? unsigned{tgammaf_tools::flag_divbyzero} : 0u);
  }

  static unsigned to_flags(unsigned raw) { return tgammaf_tools::flags_from_fenv(static_cast<int>(raw)); }

 private:
  int rounding_;
  fexcept_t prepared_[caller_flag_sets] = {};
};

}  // namespace tgammaf_verify
