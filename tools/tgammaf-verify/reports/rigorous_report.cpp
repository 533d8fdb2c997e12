// SPDX-License-Identifier: MIT
// The rigorous check's report.
#include "reports/rigorous_report.h"

#include <cinttypes>
#include <cmath>
#include <string>

#include "accuracy/gamma_oracle.h"
#include "binary32_rounding.h"
#include "hexfloat.h"
#include "rigorous/mpfr_cross_check.h"

namespace tgammaf_verify {

using tgammaf_tools::hexfloat;

namespace {

// Turns the counters of a rigorous run into text on the given stream: how the inputs were decided,
// the precision that took, the MPFR cross-check with its failures, and tgamma's error in each
// direction with a histogram. The last line weighs the largest of those errors against the bound
// that goes with the fast pass's margin. Gamma itself is not evaluated here, so the statistics
// have to be complete before the call.
void print_histogram(std::FILE* out, const tgamma_error_stats& t) {
  std::fprintf(out, "  histogram:");
  double lower = 0;
  // Bin i is labelled with the edge before it as its open lower end and its own edge as its closed
  // upper end. An index past the last edge is the open-ended bin, which has a lower limit only.
  for (std::size_t i = 0; i < t.histogram.size(); ++i) {
    if (t.histogram[i] != 0) {
      if (i < tgamma_error_stats::bin_edges.size()) {
        std::fprintf(out, " (%g, %g]: %" PRIu64 ";", lower, tgamma_error_stats::bin_edges[i], t.histogram[i]);
      } else {
        std::fprintf(out, " above %g: %" PRIu64 ";", lower, t.histogram[i]);
      }
    }
    // Moves on for empty bins too, so a bin printed after skipped ones still shows its own lower
    // edge.
    if (i < tgamma_error_stats::bin_edges.size()) lower = tgamma_error_stats::bin_edges[i];
  }
  std::fprintf(out, "\n");
}

}  // namespace

const char* rigorous_method_description() {
  return "rigorous: arb ball enclosures of Gamma(x), exact factorials and exact rules; "
         "MPFR cross-check";
}

// `directions` selects which entries of s.tgamma are shown and judged. The decision and
// cross-check lines cover the run as a whole, because one decision settles all four directions of
// an input.
void print_rigorous_report(std::FILE* out, const rigorous_stats& s,
                           const std::vector<tgammaf_tools::rounding_direction>& directions) {
  std::fprintf(out, "method: %s\n", rigorous_method_description());
  std::fprintf(out,
               "rigorous: %" PRIu64 " by enclosure, %" PRIu64 " exact factorial(s), %" PRIu64
               " by exact rules, %" PRIu64 " undecided, %" PRIu64 " contradiction(s)\n",
               s.by_method[method_index(rigorous_method::enclosure)],
               s.by_method[method_index(rigorous_method::exact_factorial)],
               s.by_method[method_index(rigorous_method::exact_rule)],
               s.by_method[method_index(rigorous_method::undecided)],
               s.by_method[method_index(rigorous_method::contradiction)]);
  // Only answers decided by a ball carry a precision, so zero means there is no input to name.
  if (s.largest_precision == 0) {
    std::fprintf(out, "rigorous: no rounding was decided by a ball\n");
  } else {
    std::fprintf(
        out, "rigorous: %" PRIu64 " input(s) needed more than %ld bits; largest precision %ld bits at 0x%08x (%s)\n",
        s.more_precision, rigorous_gamma::first_precision, s.largest_precision, s.largest_precision_input,
        hexfloat(s.largest_precision_input).c_str());
  }
  std::fprintf(out,
               "MPFR cross-check: %" PRIu64
               " input(s) (all that needed more precision, and one in %u by a fixed "
               "hash), %" PRIu64 " failure(s)\n",
               s.cross_checked, cross_check_sample_period, s.failure_count);
  // The list is capped while failure_count goes on counting, so fewer lines can follow than the
  // count above says.
  for (const rigorous_failure& f : s.failures) {
    std::fprintf(out, "  FAILED 0x%08x (%s): %s", f.x, hexfloat(f.x).c_str(), method_name(f.method));
    if (f.mpfr_disagreements != 0) {
      std::fprintf(out, "; MPFR disagrees in:");
      for (tgammaf_tools::rounding_direction d : tgammaf_tools::all_rounding_directions) {
        // Bit d stands for the direction whose enum value is d: a mask of 5 names the directions
        // with values 0 and 2.
        if ((f.mpfr_disagreements >> static_cast<int>(d)) & 1u)
          std::fprintf(out, " %s", tgammaf_tools::direction_name(d));
      }
    }
    std::fprintf(out, "\n");
  }
  std::fprintf(out, "tgamma error bounds from balls of up to %ld bits, radius at most 2^-8 ulp above half an ulp\n",
               s.largest_error_precision);
  for (tgammaf_tools::rounding_direction d : directions) {
    const tgamma_error_stats& t = s.tgamma[direction_index(d)];
    std::fprintf(
        out, "tgamma error (rigorous bound) %-7s: largest %.4f binary64 ulps at 0x%08x (%s), over %" PRIu64 " inputs\n",
        tgammaf_tools::direction_name(d), t.largest, t.largest_input, hexfloat(t.largest_input).c_str(), t.measured);
    print_histogram(out, t);
  }
  // The verdict rests on the worst direction alone, so a single one above the bound is enough to
  // fail it.
  double largest = 0;
  for (tgammaf_tools::rounding_direction d : directions)
    largest = std::fmax(largest, s.tgamma[direction_index(d)].largest);
  std::fprintf(
      out, "tgamma error margin of the fast pass (%" PRIu64 " ulps as a bit-pattern distance, so a bound of %g): %s\n",
      tgamma_error_margin_ulps, margin_certified_bound(),
      largest <= margin_certified_bound() ? "holds" : "DOES NOT HOLD");
}

}  // namespace tgammaf_verify
