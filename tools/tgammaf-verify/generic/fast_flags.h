// Clearing and reading the exception flags between two calls, through <fenv.h>.
#pragma once

#include <fenv.h>

#include "fp_flags.h"

namespace tgammaf_verify {

class fast_flags {
 public:
  explicit fast_flags(bool /*precise: always*/) {}
  void clear() const { feclearexcept(FE_ALL_EXCEPT); }
  unsigned raw() const { return raw(true); }
  static unsigned raw(bool) { return static_cast<unsigned>(fetestexcept(FE_ALL_EXCEPT)); }
  static void begin_batch() {}
  static bool batch_was_exact() { return true; }
  static unsigned to_flags(unsigned raw) { return tgammaf_tools::flags_from_fenv(static_cast<int>(raw)); }
};

}  // namespace tgammaf_verify
