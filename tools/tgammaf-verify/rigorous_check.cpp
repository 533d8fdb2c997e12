// One input through the rigorous check, and the statistics of many.
#include "rigorous_check.h"

#include <algorithm>

#include "binary32_rounding.h"
#include "gamma_oracle.h"
#include "mpfr_cross_check.h"

namespace tgammaf_verify {

void tgamma_error_stats::note(double bound, std::uint32_t x) {
  ++measured;
  // The loop below stops at the first edge not under the bound. A bound of 1 stops at bin 1, while
  // one that compares false with every edge ends in the last bin.
  std::size_t bin = 0;
  while (bin < bin_edges.size() && !(bound <= bin_edges[bin])) ++bin;
  ++histogram[bin];
  if (bound > largest || (bound == largest && x < largest_input)) {
    largest = bound;
    largest_input = x;
  }
}

void tgamma_error_stats::merge(const tgamma_error_stats& o) {
  measured += o.measured;
  for (std::size_t i = 0; i < histogram.size(); ++i) histogram[i] += o.histogram[i];
  if (o.largest > largest || (o.largest == largest && o.largest_input < largest_input)) {
    largest = o.largest;
    largest_input = o.largest_input;
  }
}

void rigorous_stats::merge(const rigorous_stats& o) {
  for (std::size_t i = 0; i < by_method.size(); ++i) by_method[i] += o.by_method[i];
  more_precision += o.more_precision;
  // The same tie rule as for the error bounds: the smaller input stands for a shared precision,
  // whichever block is merged first.
  if (o.largest_precision > largest_precision ||
      (o.largest_precision == largest_precision && o.largest_precision_input < largest_precision_input)) {
    largest_precision = o.largest_precision;
    largest_precision_input = o.largest_precision_input;
  }
  largest_error_precision = std::max(largest_error_precision, o.largest_error_precision);
  cross_checked += o.cross_checked;
  failure_count += o.failure_count;
  for (const rigorous_failure& f : o.failures) {
    if (failures.size() < max_failures) failures.push_back(f);
  }
  for (std::size_t d = 0; d < tgamma.size(); ++d) tgamma[d].merge(o.tgamma[d]);
}

// The cast comes before the division, so an odd margin keeps its half: 5 would give 2.5, not 2.
double margin_certified_bound() { return static_cast<double>(tgamma_error_margin_ulps) / 2; }

bool rigorous_stats::holds() const {
  if (failure_count != 0) return false;
  return std::all_of(tgamma.begin(), tgamma.end(),
                     [](const tgamma_error_stats& t) { return t.largest <= margin_certified_bound(); });
}

// y_bits needs at least directions.size() entries, and y_bits[i] belongs to directions[i] by
// position in the list, not by enum value. decide() has to run first, because tgamma_error_bound
// measures against the x of the last decide().
rigorous_answer check_input_rigorously(rigorous_gamma& oracle, rigorous_stats& stats, std::uint32_t x,
                                       const std::vector<tgammaf_tools::rounding_direction>& directions,
                                       const std::uint64_t* y_bits) {
  const rigorous_answer answer = oracle.decide(x);
  ++stats.by_method[static_cast<int>(answer.method)];
  // Answers settled without a ball carry precision 0 and so are not counted here; a ball of 128
  // bits, the first doubling of 64, is.
  if (answer.precision > rigorous_gamma::first_precision) ++stats.more_precision;
  if (answer.precision > stats.largest_precision ||
      (answer.precision == stats.largest_precision && x < stats.largest_precision_input)) {
    stats.largest_precision = answer.precision;
    stats.largest_precision_input = x;
  }

  unsigned disagreements = 0;
  const bool decided = answer.method != rigorous_method::undecided && answer.method != rigorous_method::contradiction;
  // The cross-check is asked for only when there is a decided answer to compare; an undecided or
  // contradictory one is a failure already.
  if (decided && needs_cross_check(x, answer)) {
    ++stats.cross_checked;
    disagreements = mpfr_disagreements(x, answer);
  }
  if (!decided || disagreements != 0) {
    ++stats.failure_count;
    // The list stops at max_failures but failure_count goes on, so holds() does not depend on what
    // was listed.
    if (stats.failures.size() < rigorous_stats::max_failures) stats.failures.push_back({x, answer.method, disagreements});
  }

  for (std::size_t i = 0; i < directions.size(); ++i) {
    const double bound = oracle.tgamma_error_bound(tgammaf_tools::binary64_from_bits(y_bits[i]));
    // A negative bound means the error is not defined for this x, so it must stay out of both the
    // histogram and the measured count.
    if (bound >= 0) stats.tgamma[static_cast<int>(directions[i])].note(bound, x);
  }
  stats.largest_error_precision = std::max(stats.largest_error_precision, oracle.error_precision());
  return answer;
}

}  // namespace tgammaf_verify
