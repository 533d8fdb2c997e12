// SPDX-License-Identifier: MIT
// The baseline: plain tgamma calls over the same inputs and directions, run by each worker
// just before it checks the block, so that a machine whose speed drifts (other jobs, a
// clock that changes) slows both alike and their ratio stays.
#pragma once

#include <cstdint>
#include <vector>

#include "rounding_direction.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

// Plain tgamma over one block's inputs in each direction; returns a sum of the results'
// bits, which keeps the calls from being dropped.
std::uint64_t plain_tgamma_block(const input_sequence& inputs,
                                 const std::vector<tgammaf_tools::rounding_direction>& directions,
                                 const block_span& span);

// One worker's time in each of the two, block by block: on the clock and on its processor.
struct interleaved_time {
  struct timing_point {
    double wall, cpu;
  };
  using clock = timing_point (*)();
  // The steady clock, and the processor time of the calling thread alone: the worker's
  // own, which the other workers do not add to.
  static timing_point now();

  // A test reads a clock of its own.
  explicit interleaved_time(clock read = now) : read_(read) {}

  sweep_time plain;
  sweep_time checked;

  // Runs run_plain(), then run_checked(), each timed.
  template <class Plain, class Checked>
  void time_block(Plain run_plain, Checked run_checked) {
    const timing_point start = read_();
    run_plain();
    const timing_point middle = read_();
    run_checked();
    const timing_point end = read_();
    add(start, middle, this->plain);
    add(middle, end, this->checked);
  }

 private:
  static void add(const timing_point& from, const timing_point& to, sweep_time& into) {
    into.wall_seconds += to.wall - from.wall;
    into.cpu_seconds += to.cpu - from.cpu;
  }
  clock read_;
};

// One part (plain or checked) over all workers: their processor times summed, and their
// clock times averaged, for the workers ran side by side.
sweep_time summed_over_workers(const std::vector<interleaved_time>& workers, sweep_time interleaved_time::*part);

}  // namespace tgammaf_verify
