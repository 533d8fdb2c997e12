// SPDX-License-Identifier: MIT
// The baseline's timing: each part of a block from its own start, on a clock the test
// plays; the workers' times joined as they ran, side by side; and the processor time of
// the worker's own thread, told apart from the process's by another thread that burns a
// known amount of its own. Nothing here depends on how fast the machine is.
#include "sweep/baseline_pass.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <cstring>
#include <ios>
#include <thread>
#include <vector>

namespace tgammaf_tests {
namespace {

using tgammaf_verify::interleaved_time;
using tgammaf_verify::sweep_time;

std::uint64_t bits(double d) {
  std::uint64_t b = 0;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

void expect_time(const sweep_time& got, double wall, double cpu, const char* what) {
  EXPECT_EQ(bits(got.wall_seconds), bits(wall))
      << what << ": wall " << std::hexfloat << got.wall_seconds << ", want " << wall;
  EXPECT_EQ(bits(got.cpu_seconds), bits(cpu))
      << what << ": processor " << std::hexfloat << got.cpu_seconds << ", want " << cpu;
}

// The clock a test plays, moved on by the parts it times. It starts far from zero, as a
// steady clock does.
interleaved_time::timing_point played_clock{0x1p20, 0x1p10};
interleaved_time::timing_point read_played_clock() { return played_clock; }
void spend(double wall, double cpu) {
  played_clock.wall += wall;
  played_clock.cpu += cpu;
}

// What one block's two parts take, in powers of two so that every sum is exact.
struct block_times {
  double plain_wall, plain_cpu, checked_wall, checked_cpu;
};

TEST(BaselineTiming, TimesEachPartOfABlockFromItsOwnStart) {
  const block_times blocks[] = {
      {0x1p-3, 0x1p-4, 0x1p-1, 0x1p-2},
      {0x1p-2, 0x1p-3, 0x1p+0, 0x1p-1},
      {0x1p-5, 0x0p+0, 0x1p-4, 0x1p-6},
  };
  interleaved_time worker(read_played_clock);
  double plain_wall = 0, plain_cpu = 0, checked_wall = 0, checked_cpu = 0;
  for (const block_times& b : blocks) {
    worker.time_block([&] { spend(b.plain_wall, b.plain_cpu); }, [&] { spend(b.checked_wall, b.checked_cpu); });
    // Time passes between blocks too, in neither part.
    spend(0x1p+3, 0x1p+2);
    plain_wall += b.plain_wall;
    plain_cpu += b.plain_cpu;
    checked_wall += b.checked_wall;
    checked_cpu += b.checked_cpu;
  }
  expect_time(worker.plain, plain_wall, plain_cpu, "plain");
  expect_time(worker.checked, checked_wall, checked_cpu, "checked");
}

TEST(BaselineTiming, SumsTheWorkersProcessorTimeAndAveragesTheirClockTime) {
  struct workers_case {
    const char* what;
    std::vector<block_times> workers;  // one block each
    double plain_wall, plain_cpu, checked_wall, checked_cpu;
  };
  const workers_case cases[] = {
      {"one worker", {{0x1p+0, 0x1p-1, 0x1p+1, 0x1p+0}}, 0x1p+0, 0x1p-1, 0x1p+1, 0x1p+0},
      {"two workers",
       {{0x1p+0, 0x1p-1, 0x1p+2, 0x1p+1}, {0x1p+1, 0x1p+0, 0x1p+1, 0x1p+0}},
       0x1.8p+0,
       0x1.8p+0,
       0x1.8p+1,
       0x1.8p+1},
      {"four workers",
       {{0x1p+0, 0x1p+0, 0x1p+0, 0x1p+0},
        {0x1p+1, 0x1p+1, 0x1p+1, 0x1p+1},
        {0x1p+2, 0x1p+2, 0x1p+2, 0x1p+2},
        {0x1p+3, 0x1p+3, 0x1p+3, 0x1p+3}},
       0x1.ep+1,
       0x1.ep+3,
       0x1.ep+1,
       0x1.ep+3},
  };
  for (const workers_case& c : cases) {
    std::vector<interleaved_time> workers;
    for (const block_times& b : c.workers) {
      workers.emplace_back(read_played_clock);
      workers.back().time_block([&] { spend(b.plain_wall, b.plain_cpu); },
                                [&] { spend(b.checked_wall, b.checked_cpu); });
    }
    expect_time(summed_over_workers(workers, &interleaved_time::plain), c.plain_wall, c.plain_cpu, c.what);
    expect_time(summed_over_workers(workers, &interleaved_time::checked), c.checked_wall, c.checked_cpu, c.what);
  }
}

double own_thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// While the timed part waits for another thread that burns 50 ms of its own processor
// time, the worker's processor time barely moves: the process's would have grown by at
// least those 50 ms, whatever the machine's load. The clock, which that thread's time
// cannot outrun, has moved by at least as much.
TEST(BaselineTiming, ReadsTheWorkersOwnThreadsProcessorTime) {
  constexpr double burned = 0.05;
  double other_thread = 0;
  interleaved_time worker;
  worker.time_block(
      [&] {
        std::thread burner([&] {
          volatile std::uint64_t sink = 0;
          while (own_thread_cpu_seconds() < burned) {
            for (int k = 0; k < 10000; ++k) sink = sink + static_cast<std::uint64_t>(k);
          }
          other_thread = own_thread_cpu_seconds();
        });
        burner.join();
      },
      [] {});
  ASSERT_GE(other_thread, burned);
  EXPECT_LT(worker.plain.cpu_seconds, burned / 2) << "the other thread's processor time was counted";
  EXPECT_GE(worker.plain.wall_seconds, other_thread);
}

}  // namespace
}  // namespace tgammaf_tests
