// The accuracy check of one result: is it Gamma(x) correctly rounded, and how far off is
// it. The correctly rounded value comes from gamma_oracle.h.
#pragma once

#include <cstdint>

#include "binary32_rounding.h"
#include "failure_runs.h"
#include "gamma_oracle.h"
#include "mpfr_gamma.h"
#include "rounding_direction.h"

namespace tgammaf_verify {

// How the error of a miss is measured: exactly by MPFR (ours: a handful of inputs), or
// estimated from tgamma's value (the platform's tgammaf misses billions).
enum class miss_error { exact, estimated };

// A correctly rounded result is at most half an ulp off to nearest and less than one in
// a directed rounding; an estimate from tgamma's value may overshoot that by a hair.
inline double within_correct_rounding(double estimate, tgammaf_tools::rounding_direction d) {
  const double bound = d == tgammaf_tools::rounding_direction::to_nearest ? 0.5 : 0x1.fffffffffffffp-1;
  return estimate < bound ? estimate : bound;
}

// y_bits: tgamma's value at x in direction d; r_bits: the result checked.
inline void check_accuracy(std::uint32_t x, std::uint64_t y_bits, std::uint32_t r_bits,
                           tgammaf_tools::rounding_direction d, std::uint64_t index, miss_error how,
                           direction_stats& stats, failure_runs& misses) {
  const oracle_answer correct = correctly_rounded_gamma(x, y_bits, d);
  stats.mpfr_calls += correct.decided_by == decision::mpfr ? 1 : 0;
  ++stats.checked;
  if (tgammaf_tools::same_binary32(r_bits, correct.bits)) {
    ++stats.correctly_rounded;
    stats.note_error(within_correct_rounding(estimated_ulp_error(x, y_bits, r_bits), d), x, false);
  } else {
    misses.add({d, index, index, r_bits, correct.bits, 0, 0, 1});
    stats.note_error(how == miss_error::exact ? tgammaf_tools::binary32_ulp_error(x, r_bits)
                                              : estimated_ulp_error(x, y_bits, r_bits),
                     x, true);
  }
}

}  // namespace tgammaf_verify
