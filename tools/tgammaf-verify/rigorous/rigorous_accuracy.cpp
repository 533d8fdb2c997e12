// SPDX-License-Identifier: MIT
// Judging a block's results against the rigorous decisions.
#include "rigorous/rigorous_accuracy.h"

#include "accuracy/accuracy_check.h"
#include "binary32_rounding.h"
#include "rigorous/rigorous_check.h"

namespace tgammaf_verify {

// Decides each input once for all directions, then compares every result that passed the proof
// with that decision.
void check_block_rigorously(const block_check& check, const block_span& span, const block_values& values,
                            sweep_findings& found) {
  // The oracle keeps the ball of its current input between calls, so each thread needs its own.
  static thread_local rigorous_gamma oracle;
  for (std::uint64_t i = span.first_index; i < span.end_index; ++i) {
    const std::uint32_t x = check.inputs.input(i);
    // One row of tgamma's results, in the order of check.directions: entry di belongs to
    // directions[di].
    const std::uint64_t* y_bits = values.tgamma_bits(span.offset(i));
    const rigorous_answer answer = check_input_rigorously(oracle, found.rigorous, x, check.directions, y_bits);
    for (std::size_t di = 0; di < check.directions.size(); ++di) {
      const tgammaf_tools::rounding_direction d = check.directions[di];
      // Skipped before checked is raised, so a failing result is neither correct nor a miss.
      if (values.failing(span.offset(i), di)) continue;
      const std::uint32_t r = values.result(span.offset(i), di);
      // The answer has a slot for all four directions, hence direction_index(d) here where the
      // block's values take di.
      const std::uint32_t correct = answer.bits[direction_index(d)];
      direction_stats& stats = found.stats[direction_index(d)];
      ++stats.checked;
      if (tgammaf_tools::same_binary32(r, correct)) {
        ++stats.correctly_rounded;
        note_correct_result_error(stats, estimated_ulp_error(x, y_bits[di], r), x, d);
      } else {
        found.not_correctly_rounded.add({d, i, i, r, correct, 0, 0, 1});
        const bool exact = check.misses_measured == miss_error::exact;
        // Only the exact measure counts as an MPFR call; the estimate works from tgamma's own
        // result.
        stats.mpfr_calls += exact ? 1 : 0;
        stats.note_error(exact ? tgammaf_tools::binary32_ulp_error(x, r) : estimated_ulp_error(x, y_bits[di], r), x,
                         true);
      }
    }
  }
}

}  // namespace tgammaf_verify
