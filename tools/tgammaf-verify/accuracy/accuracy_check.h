// SPDX-License-Identifier: MIT
// The accuracy check of one result: is it Gamma(x) correctly rounded, and how far off is
// it. The correctly rounded value comes from gamma_oracle.h.
#pragma once

#include <cstdint>

#include "accuracy/gamma_oracle.h"
#include "binary32_constants.h"
#include "binary32_rounding.h"
#include "mpfr_gamma.h"
#include "rounding_direction.h"
#include "sweep/failure_runs.h"

namespace tgammaf_verify {

// How the error of a miss is measured: exactly by MPFR (ours: a handful of inputs), or
// estimated from tgamma's value (the platform's tgammaf misses billions).
enum class miss_error { exact, estimated };

// A correctly rounded result is at most half an ulp off to nearest and less than one in
// a directed rounding; an estimate from tgamma's value may overshoot that by a hair, and
// the bound is then the figure.
inline void note_correct_result_error(direction_stats& stats, double estimate, std::uint32_t x,
                                      tgammaf_tools::rounding_direction d) {
  const double bound = d == tgammaf_tools::rounding_direction::to_nearest ? 0.5 : 1.0;
  if (estimate < bound) {
    stats.note_error(estimate, x, false);
  } else {
    stats.note_error(bound, x, false, true);
  }
}

// The general case: every x, every tgamma value, every result.
inline void check_accuracy_in_general(std::uint32_t x, std::uint64_t y_bits, std::uint32_t r_bits,
                                      tgammaf_tools::rounding_direction d, std::uint64_t index, miss_error how,
                                      direction_stats& stats, failure_runs& misses) {
  const oracle_answer correct = correctly_rounded_gamma(x, y_bits, d);
  stats.mpfr_calls += correct.decided_by == decision::mpfr ? 1 : 0;
  ++stats.checked;
  if (tgammaf_tools::same_binary32(r_bits, correct.bits)) {
    ++stats.correctly_rounded;
    note_correct_result_error(stats, estimated_ulp_error(x, y_bits, r_bits), x, d);
  } else {
    misses.add({d, index, index, r_bits, correct.bits, 0, 0, 1});
    stats.note_error(how == miss_error::exact ? tgammaf_tools::binary32_ulp_error(x, r_bits)
                                              : estimated_ulp_error(x, y_bits, r_bits),
                     x, true);
  }
}

// y_bits: tgamma's value at x in direction d; r_bits: the result checked. The common
// case is decided inline, as correctly_rounded_gamma and estimated_ulp_error decide it:
// x neither special nor far outside the range (so the answer rests on tgamma's value),
// tgamma's value inside binary32's normal range, a finite result, and the whole margin
// around tgamma's value rounding one way.
inline void check_accuracy(std::uint32_t x, std::uint64_t y_bits, std::uint32_t r_bits,
                           tgammaf_tools::rounding_direction d, std::uint64_t index, miss_error how,
                           direction_stats& stats, failure_runs& misses) {
  constexpr std::uint32_t thirty_six = 0x42100000u, minus_fifty = 0xc2480000u;
  const auto biased = static_cast<unsigned>((y_bits >> 52) & 0x7ffu);
  const bool ordinary_x = x < thirty_six || (x >= tgammaf_tools::binary32::sign_bit && x <= minus_fifty);
  const bool finite_r = (r_bits & tgammaf_tools::binary32::infinity) != tgammaf_tools::binary32::infinity;
  if (ordinary_x && finite_r && biased - 897u < 253u) {
    const std::uint64_t sign = y_bits & tgammaf_tools::binary64::sign_bit;
    const std::uint64_t magnitude = y_bits & tgammaf_tools::binary64::magnitude_mask;
    const std::uint32_t low = tgammaf_tools::rounded_binary32_bits(sign | (magnitude - tgamma_error_margin_ulps), d);
    const std::uint32_t high = tgammaf_tools::rounded_binary32_bits(sign | (magnitude + tgamma_error_margin_ulps), d);
    if (low == high && r_bits == low) {
      ++stats.checked;
      ++stats.correctly_rounded;
      // The binary32 quantum at |y| is 2^(exponent - 23), its inverse 2^(2069 - biased - 1023).
      const double inverse_quantum = tgammaf_tools::binary64_from_bits(std::uint64_t{2069u - biased} << 52);
      const double y = tgammaf_tools::binary64_from_bits(y_bits);
      const double r = static_cast<double>(tgammaf_tools::binary32_from_bits(r_bits));
      note_correct_result_error(stats, (r > y ? r - y : y - r) * inverse_quantum, x, d);
      return;
    }
  }
  check_accuracy_in_general(x, y_bits, r_bits, d, index, how, stats, misses);
}

}  // namespace tgammaf_verify
