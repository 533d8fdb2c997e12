// SPDX-License-Identifier: MIT
// The clocks of the baseline's timing, and its sum over the workers. Apart from the plain
// tgamma calls, which need the program's tgamma, so that a test links the timing alone.
#include "sweep/baseline_pass.h"

#include <chrono>

namespace tgammaf_verify {

interleaved_time::timing_point interleaved_time::now() {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return {wall, thread_cpu_seconds()};
}

sweep_time summed_over_workers(const std::vector<interleaved_time>& workers, sweep_time interleaved_time::*part) {
  sweep_time sum;
  for (const interleaved_time& w : workers) {
    sum.wall_seconds += (w.*part).wall_seconds;
    sum.cpu_seconds += (w.*part).cpu_seconds;
  }
  // The workers ran side by side: the clock's share of each is its mean over them.
  sum.wall_seconds /= static_cast<double>(workers.size());
  return sum;
}

}  // namespace tgammaf_verify
