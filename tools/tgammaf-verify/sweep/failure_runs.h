// SPDX-License-Identifier: MIT
// Result bookkeeping: runs of consecutive failing inputs, per direction, and the counts of
// what each direction's checks found.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rigorous/rigorous_stats.h"
#include "rounding_direction.h"

namespace tgammaf_verify {

// The proof's guarantees, as a set: those an input's call broke.
enum broken_guarantee : unsigned {
  broke_result = 1u << 0,             // the bits are not the rounding of what tgamma returned
  broke_flags = 1u << 1,              // not exactly the caller's, tgamma's and the conversion's
  broke_tgamma_calls = 1u << 2,       // tgamma not called exactly once
  broke_control = 1u << 3,            // the rounding direction (or other control) not left as set
  broke_errno = 1u << 4,              // errno written
  broke_between_passes = 1u << 5,     // the block's two passes differ: the function keeps state
  broke_in_the_first_pass = 1u << 6,  // only the first of the block's two passes saw it
  broke_entry_flags = 1u << 7,        // tgamma found other flags than the caller's and the widening's
  broke_entry_control = 1u << 8,      // tgamma was called under another control than the caller's
  broke_entry_errno = 1u << 9,        // tgamma found errno other than the caller left it
};

struct failure_run {
  tgammaf_tools::rounding_direction direction;
  std::uint64_t first_index, last_index;  // in the input sequence
  // Of the first input of the run:
  std::uint32_t got, want;
  unsigned got_flags, want_flags;
  std::uint64_t tgamma_calls;                  // how often tgammaf called tgamma for it
  unsigned broken = broke_result;              // broken_guarantee bits
  unsigned caller_flags = 0;                   // raised before the call
  unsigned got_control = 0, want_control = 0;  // the control register, as fast_flags reads it
  // What tgamma found as it was entered, and what it must have found: the flags, and the
  // control as fast_flags reads it (on x86 MXCSR's control bits, then the x87 control word).
  unsigned got_entry_flags = 0, want_entry_flags = 0;
  unsigned got_entry_control[2] = {0, 0}, want_entry_control[2] = {0, 0};
  int errno_set = 0, errno_on_entry = 0, errno_left = 0, errno_after = 0;  // before the call, in tgamma, after it
  std::uint32_t pass_results[2] = {0, 0};  // with broke_between_passes: each pass's result
  // Found by a batch's reads in the first pass, not at one input: got_flags are the flags
  // that batch raised unseen, want_flags those the second pass raised.
  bool block_wide = false;
};

// Indices, sorted, in each direction, at which a run must start even when the input
// before failed too.
using run_starts = std::array<std::vector<std::uint64_t>, 4>;

// Keeps, in each direction, the lowest `limit` runs; beyond them only the count of
// failing inputs grows, and the listing is marked truncated. A worker takes its blocks
// in increasing order, so the runs it keeps are its lowest; merged and cut again, those
// of all workers are the lowest overall.
class failure_runs {
 public:
  explicit failure_runs(std::size_t limit = 0, const run_starts* starts = nullptr) : limit_(limit), starts_(starts) {}

  void add(const failure_run& failing_input) {
    ++count_;
    std::vector<failure_run>& runs = runs_[direction_index(failing_input.direction)];
    if (!runs.empty() && runs.back().last_index + 1 == failing_input.first_index &&
        !must_start_run(failing_input.direction, failing_input.first_index)) {
      runs.back().last_index = failing_input.first_index;
      return;
    }
    if (runs.size() >= limit_) {
      truncated_ = true;
      return;
    }
    runs.push_back(failing_input);
  }

  // Takes in the runs of other, all of which follow this one's in each direction.
  void append_later(const failure_runs& other) {
    count_ += other.count_;
    truncated_ = truncated_ || other.truncated_;
    for (std::size_t d = 0; d < runs_.size(); ++d) {
      std::vector<failure_run>& runs = runs_[d];
      for (const failure_run& r : other.runs_[d]) {
        if (!runs.empty() && runs.back().last_index + 1 == r.first_index &&
            !must_start_run(r.direction, r.first_index)) {
          runs.back().last_index = r.last_index;
        } else if (runs.size() < limit_) {
          runs.push_back(r);
        } else {
          truncated_ = true;
        }
      }
    }
  }

  // Takes in other's runs, then sorts, joins the runs that continue one another and cuts
  // each direction back to the limit.
  void merge_from(failure_runs& other);

  std::uint64_t count() const { return count_; }
  std::size_t limit() const { return limit_; }
  const run_starts* starts() const { return starts_; }
  bool must_start_run(tgammaf_tools::rounding_direction d, std::uint64_t index) const;
  bool truncated() const { return truncated_; }
  // The kept run that starts at that input, or null.
  const failure_run* run_starting_at(tgammaf_tools::rounding_direction d, std::uint64_t index) const;
  // Every kept run, by direction then input.
  std::vector<failure_run> runs() const;
  std::size_t run_count() const;

 private:
  std::size_t limit_;
  const run_starts* starts_;
  std::uint64_t count_ = 0;
  bool truncated_ = false;
  std::array<std::vector<failure_run>, 4> runs_;
};

// What one direction's accuracy check found.
struct direction_stats {
  std::uint64_t checked = 0;
  std::uint64_t correctly_rounded = 0;
  std::uint64_t mpfr_calls = 0;
  std::uint64_t failing_the_proof = 0;  // results not judged for accuracy: the proof failed them
  double max_error = 0.0;               // in binary32 ulps
  std::uint32_t max_error_input = 0;
  bool max_error_is_a_miss = false;  // at an input not correctly rounded
  // The estimate reached the bound that correct rounding sets, which is then the figure.
  bool max_error_is_the_bound = false;

  void note_error(double e, std::uint32_t x, bool miss, bool bound = false) {
    if (e > max_error || (e == max_error && x < max_error_input)) {
      max_error = e;
      max_error_input = x;
      max_error_is_a_miss = miss;
      max_error_is_the_bound = bound;
    }
  }
  void merge(const direction_stats& o) {
    checked += o.checked;
    correctly_rounded += o.correctly_rounded;
    mpfr_calls += o.mpfr_calls;
    failing_the_proof += o.failing_the_proof;
    note_error(o.max_error, o.max_error_input, o.max_error_is_a_miss, o.max_error_is_the_bound);
  }
};

// One worker's findings over the blocks it checked.
struct sweep_findings {
  sweep_findings(std::size_t mismatch_limit, std::size_t miss_limit, const run_starts* miss_starts = nullptr)
      : mismatches(mismatch_limit), not_correctly_rounded(miss_limit, miss_starts) {}
  // Empty findings kept the same way as these.
  sweep_findings empty_like() const {
    return sweep_findings(mismatches.limit(), not_correctly_rounded.limit(), not_correctly_rounded.starts());
  }
  failure_runs mismatches;
  failure_runs not_correctly_rounded;
  std::array<direction_stats, 4> stats{};
  rigorous_stats rigorous;  // of the rigorous check only

  // A later block's findings of the same worker.
  void append_later(const sweep_findings& other) {
    rigorous.merge(other.rigorous);
    mismatches.append_later(other.mismatches);
    not_correctly_rounded.append_later(other.not_correctly_rounded);
    for (std::size_t d = 0; d < stats.size(); ++d) stats[d].merge(other.stats[d]);
  }
  // Another worker's findings.
  void merge_from(sweep_findings& other) {
    rigorous.merge(other.rigorous);
    mismatches.merge_from(other.mismatches);
    not_correctly_rounded.merge_from(other.not_correctly_rounded);
    for (std::size_t d = 0; d < stats.size(); ++d) stats[d].merge(other.stats[d]);
  }
};

}  // namespace tgammaf_verify
