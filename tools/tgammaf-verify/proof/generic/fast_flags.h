// SPDX-License-Identifier: MIT
// Clearing and reading the exception flags between two calls, through <fenv.h>: every
// read sees every flag, so a batch never needs a second run.
#pragma once

#include <fenv.h>

#include "fp_flags.h"

namespace tgammaf_verify {

enum class flag_reading { fast, every_flag };

class fast_flags {
 public:
  explicit fast_flags(flag_reading /*always every flag*/) {}
  void clear() const { feclearexcept(FE_ALL_EXCEPT); }
  unsigned raw() const { return raw(flag_reading::every_flag); }
  static unsigned raw(flag_reading) { return static_cast<unsigned>(fetestexcept(FE_ALL_EXCEPT)); }
  // raw(how) into memory.
  static void read_into(flag_reading how, unsigned& slot) { slot = raw(how); }
  static void begin_batch() {}
  static bool batch_was_exact() { return true; }
  static unsigned to_flags(unsigned raw) { return tgammaf_tools::flags_from_fenv(static_cast<int>(raw)); }
};

}  // namespace tgammaf_verify
