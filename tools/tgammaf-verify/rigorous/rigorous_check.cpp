// SPDX-License-Identifier: MIT
// One input through the rigorous check.
#include "rigorous/rigorous_check.h"

#include <algorithm>

#include "accuracy/gamma_oracle.h"
#include "binary32_rounding.h"
#include "rigorous/mpfr_cross_check.h"

namespace tgammaf_verify {

// Takes one input through decision, cross-check and error measurement, adding to the caller's
// statistics on the way. The decision must come first, because it leaves in the oracle the ball
// that the error bounds are then taken from.
rigorous_answer check_input_rigorously(rigorous_gamma& oracle, rigorous_stats& stats, std::uint32_t x,
                                       const std::vector<tgammaf_tools::rounding_direction>& directions,
                                       const std::uint64_t* y_bits) {
  const rigorous_answer answer = oracle.decide(x);
  ++stats.by_method[method_index(answer.method)];
  if (answer.precision > rigorous_gamma::first_precision) ++stats.more_precision;
  // Ties go to the smaller bit pattern, so the input named does not depend on the order of
  // arrival.
  if (answer.precision > stats.largest_precision ||
      (answer.precision == stats.largest_precision && x < stats.largest_precision_input)) {
    stats.largest_precision = answer.precision;
    stats.largest_precision_input = x;
  }

  unsigned disagreements = 0;
  const bool decided = answer.method != rigorous_method::undecided && answer.method != rigorous_method::contradiction;
  // An undecided or contradictory answer is a failure already and is not compared with MPFR.
  if (decided && needs_cross_check(x, answer)) {
    ++stats.cross_checked;
    disagreements = mpfr_disagreements(x, answer);
  }
  if (!decided || disagreements != 0) {
    ++stats.failure_count;
    if (stats.failures.size() < rigorous_stats::max_failures)
      stats.failures.push_back({x, answer.method, disagreements});
  }

  for (std::size_t i = 0; i < directions.size(); ++i) {
    const double bound = oracle.tgamma_error_bound(tgammaf_tools::binary64_from_bits(y_bits[i]));
    // A negative bound means the error has no measure for this input.
    if (bound >= 0) stats.tgamma[direction_index(directions[i])].note(bound, x);
  }
  // Read after the loop, since tightening a bound above half an ulp can raise the ball's
  // precision.
  stats.largest_error_precision = std::max(stats.largest_error_precision, oracle.error_precision());
  return answer;
}

}  // namespace tgammaf_verify
