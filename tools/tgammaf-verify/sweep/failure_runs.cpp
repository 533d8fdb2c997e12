// SPDX-License-Identifier: MIT
// Merging the failure runs of several workers.
#include "sweep/failure_runs.h"

#include <algorithm>

namespace tgammaf_verify {

// Combines the failing runs of several workers into one capped list per direction, and answers
// lookups on it. Merging empties the other object's run lists but leaves its count as it was. The
// binary search for a run needs each list sorted by first_index, an order that merging restores
// after concatenating.
void failure_runs::merge_from(failure_runs& other) {
  count_ += other.count_;
  truncated_ = truncated_ || other.truncated_;
  for (std::size_t d = 0; d < runs_.size(); ++d) {
    std::vector<failure_run>& runs = runs_[d];
    runs.insert(runs.end(), other.runs_[d].begin(), other.runs_[d].end());
    other.runs_[d].clear();
    std::sort(runs.begin(), runs.end(),
              [](const failure_run& a, const failure_run& b) { return a.first_index < b.first_index; });
    std::vector<failure_run> joined;
    for (const failure_run& r : runs) {
      // Runs 10 to 19 and 20 to 25 become 10 to 25 with the first one's details, unless 20 is a
      // required start.
      if (!joined.empty() && joined.back().last_index + 1 == r.first_index &&
          !must_start_run(r.direction, r.first_index)) {
        joined.back().last_index = r.last_index;
      } else {
        joined.push_back(r);
      }
    }
    // Cutting comes after joining, because pieces of one run would otherwise use up the limit.
    if (joined.size() > limit_) {
      joined.resize(limit_);
      truncated_ = true;
    }
    runs = std::move(joined);
  }
}

const failure_run* failure_runs::run_starting_at(tgammaf_tools::rounding_direction d, std::uint64_t index) const {
  const std::vector<failure_run>& runs = runs_[direction_index(d)];
  const auto at = std::lower_bound(runs.begin(), runs.end(), index,
                                   [](const failure_run& r, std::uint64_t i) { return r.first_index < i; });
  // An index inside a run gives null: for a run from 10 to 25, asking for 12 lands past it.
  return at != runs.end() && at->first_index == index ? &*at : nullptr;
}

bool failure_runs::must_start_run(tgammaf_tools::rounding_direction d, std::uint64_t index) const {
  if (starts_ == nullptr) return false;
  const std::vector<std::uint64_t>& starts = (*starts_)[static_cast<std::size_t>(d)];
  return std::binary_search(starts.begin(), starts.end(), index);
}

std::vector<failure_run> failure_runs::runs() const {
  std::vector<failure_run> all;
  for (const auto& runs : runs_) all.insert(all.end(), runs.begin(), runs.end());
  return all;
}

std::size_t failure_runs::run_count() const {
  std::size_t n = 0;
  for (const auto& runs : runs_) n += runs.size();
  return n;
}

}  // namespace tgammaf_verify
