// SPDX-License-Identifier: MIT
// Merging and judging the rigorous check's statistics.
#include "rigorous/rigorous_stats.h"

#include <algorithm>

#include "accuracy/gamma_oracle.h"

namespace tgammaf_verify {

// Each bin includes its upper edge: 0.5 goes to bin 0, 0.75 to bin 1, 3 to bin 3, and 2000 passes
// all twelve edges and lands in bin 12.
void tgamma_error_stats::note(double bound, std::uint32_t x) {
  ++measured;
  std::size_t bin = 0;
  while (bin < bin_edges.size() && !(bound <= bin_edges[bin])) ++bin;
  ++histogram[bin];
  // On equal bounds the smaller input wins, so the recorded input does not depend on the order in
  // which inputs arrive. merge() breaks ties the same way.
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
  if (o.largest_precision > largest_precision ||
      (o.largest_precision == largest_precision && o.largest_precision_input < largest_precision_input)) {
    largest_precision = o.largest_precision;
    largest_precision_input = o.largest_precision_input;
  }
  largest_error_precision = std::max(largest_error_precision, o.largest_error_precision);
  cross_checked += o.cross_checked;
  failure_count += o.failure_count;
  // Which failures are kept depends on the order of merging once the list is full; failure_count
  // above still takes in all of them.
  for (const rigorous_failure& f : o.failures) {
    if (failures.size() < max_failures) failures.push_back(f);
  }
  for (std::size_t d = 0; d < tgamma.size(); ++d) tgamma[d].merge(o.tgamma[d]);
}

double margin_certified_bound() { return static_cast<double>(tgamma_error_margin_ulps) / 2; }

// A direction with nothing measured has largest at 0, so it passes for any non-negative margin.
bool rigorous_stats::holds() const {
  if (failure_count != 0) return false;
  return std::all_of(tgamma.begin(), tgamma.end(),
                     [](const tgamma_error_stats& t) { return t.largest <= margin_certified_bound(); });
}

}  // namespace tgammaf_verify
