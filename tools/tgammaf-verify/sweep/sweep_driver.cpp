// SPDX-License-Identifier: MIT
// Worker threads over blocks of inputs, and the progress line.
#include "sweep/sweep_driver.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace tgammaf_verify {
namespace {

using clock_type = std::chrono::steady_clock;

// Runs on the thread that called run, while the workers add finished inputs to `done`; the loop
// ends when the count reaches `total`, so the spans handed out must add up to exactly that. It
// polls every 50 ms but prints every 0.5 s on a terminal and every 10 s into a log.
void report_progress(const char* what, const std::atomic<std::uint64_t>& done, std::uint64_t total,
                     std::size_t directions, clock_type::time_point start) {
  const bool terminal = isatty(STDERR_FILENO) != 0;
  const auto interval = terminal ? std::chrono::milliseconds(500) : std::chrono::milliseconds(10000);
  auto last_report = clock_type::now();
  while (done.load() < total) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto now = clock_type::now();
    // The second test lets the last report through early, so that a log ends on its 100% line.
    if (now - last_report < interval && done.load() < total) continue;
    last_report = now;
    const double elapsed = std::chrono::duration<double>(now - start).count();
    const double fraction = static_cast<double>(done.load()) / static_cast<double>(total);
    const double rate = static_cast<double>(done.load()) * static_cast<double>(directions) / elapsed;
    // Time left assumes a steady rate: 30 s for a quarter of the inputs leaves 30 * 0.75 / 0.25 =
    // 90 s. Before the first block is done the fraction is 0 and must not divide.
    const double left = fraction > 0 ? elapsed * (1 - fraction) / fraction : 0;
    if (terminal) {
      std::fprintf(stderr, "\r\033[K%s: %5.1f%%  %.3g calls/s  %.0f s left", what, 100 * fraction, rate, left);
    } else {
      std::fprintf(stderr, "%s: %.1f%% done, %.3g calls/s, %.0f s left\n", what, 100 * fraction, rate, left);
    }
    std::fflush(stderr);
  }
  if (terminal) std::fprintf(stderr, "\r\033[K");
}

}  // namespace

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void input_sequence::indices_within(std::uint64_t lo, std::uint64_t hi, std::uint64_t& first,
                                    std::uint64_t& end) const {
  lo = std::max<std::uint64_t>(lo, from_);
  hi = std::min<std::uint64_t>(hi, to_);
  if (lo > hi) {
    first = end = 0;
    return;
  }
  // Rounds lo up and hi down to the sequence. From 0 with stride 100000, block 1 (65536..131071)
  // gives first = 1, end = 2, the input 100000; block 2 (131072..196607) gives 2 and 2, an empty
  // span.
  first = (lo - from_ + stride_ - 1) / stride_;
  end = (hi - from_) / stride_ + 1;
  if (first > end) first = end;
}

sweep_time sweep_driver::run(const char* what,
                             const std::function<void(unsigned worker, const block_span& span)>& body) const {
  const std::uint64_t first_block = inputs_.from() >> block_bits;
  const std::uint64_t last_block = inputs_.to() >> block_bits;
  std::atomic<std::uint64_t> next{first_block};
  std::atomic<std::uint64_t> done{0};
  const auto start = clock_type::now();
  std::vector<std::thread> workers;
  std::vector<double> cpu_seconds(threads_, 0.0);
  for (unsigned t = 0; t < threads_; ++t) {
    workers.emplace_back([&, t] {
      const double cpu_start = thread_cpu_seconds();
      for (;;) {
        // The shared counter gives each block to one worker. It is 64 bits wide, so the steps past
        // the last block cannot wrap round to a valid one.
        const std::uint64_t block = next.fetch_add(1);
        if (block > last_block) break;
        block_span span{block, 0, 0};
        inputs_.indices_within(block << block_bits, (block << block_bits) + block_patterns - 1, span.first_index,
                               span.end_index);
        if (span.first_index == span.end_index) continue;
        body(t, span);
        done.fetch_add(span.end_index - span.first_index);
      }
      // Read on the worker itself, as the clock is that of the calling thread. Each worker writes
      // its own slot, read after the join, so no lock is needed.
      cpu_seconds[t] = thread_cpu_seconds() - cpu_start;
    });
  }
  report_progress(what, done, inputs_.total(), directions_, start);
  for (std::thread& w : workers) w.join();
  sweep_time took;
  took.wall_seconds = std::chrono::duration<double>(clock_type::now() - start).count();
  for (double s : cpu_seconds) took.cpu_seconds += s;
  return took;
}

}  // namespace tgammaf_verify
