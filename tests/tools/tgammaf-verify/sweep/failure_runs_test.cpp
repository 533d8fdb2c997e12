// SPDX-License-Identifier: MIT
// The listing of failing inputs: runs joined across blocks and workers, and the lowest
// ones kept in each direction when there are too many.
#include "sweep/failure_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tgammaf_tests {
namespace {

using tgammaf_tools::rounding_direction;
using tgammaf_verify::failure_run;
using tgammaf_verify::failure_runs;

// Makes a run of one failing input, its first and last index equal, so a wider span in these tests
// can only come from joining neighbours.
failure_run at(rounding_direction d, std::uint64_t index) { return {d, index, index, 0, 0, 0, 0, 1}; }

// Adds the indices in the order given, which each caller keeps ascending. The limit is the number
// of runs the listing keeps for a direction, not the number of inputs.
failure_runs worker(std::size_t limit, rounding_direction d, std::initializer_list<std::uint64_t> indices) {
  failure_runs runs(limit);
  for (std::uint64_t i : indices) runs.add(at(d, i));
  return runs;
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> spans(const failure_runs& runs) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
  for (const failure_run& r : runs.runs()) out.emplace_back(r.first_index, r.last_index);
  return out;
}

TEST(FailureRuns, KeepsTheLowestRangesOfAllWorkersAndSaysTheListingIsCut) {
  // Worker 0 took the high blocks first and filled its listing; worker 1 holds lower runs.
  failure_runs merged = worker(2, rounding_direction::upward, {900, 950, 990});
  failure_runs other = worker(2, rounding_direction::upward, {10, 11, 500});
  // The indices 900, 950 and 990 make three separate runs against a limit of two, so the listing
  // is cut before the merge.
  EXPECT_TRUE(merged.truncated());
  merged.merge_from(other);
  // The count takes in inputs whose runs were dropped: three from each worker. In the listing 10
  // and 11 join into one run, 500 takes the second place, and the 900s give way.
  EXPECT_EQ(merged.count(), 6u);
  EXPECT_EQ(spans(merged), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{10, 11}, {500, 500}}));
  EXPECT_TRUE(merged.truncated());
}

TEST(FailureRuns, JoinsARunThatCrossesFromOneWorkerToAnother) {
  failure_runs merged = worker(8, rounding_direction::to_nearest, {5, 6, 7});
  failure_runs other = worker(8, rounding_direction::to_nearest, {8, 9});
  // Index 8 follows 7 directly, so the two runs become 5 to 9. One run under a limit of eight
  // leaves nothing cut.
  merged.merge_from(other);
  EXPECT_EQ(spans(merged), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{5, 9}}));
  EXPECT_FALSE(merged.truncated());
}

TEST(FailureRuns, CutsEachDirectionOnItsOwn) {
  failure_runs merged(1);
  merged.add(at(rounding_direction::downward, 3));
  merged.add(at(rounding_direction::to_nearest, 40));
  // With room for one run in each direction, 20 displaces 40 to nearest, while the downward run at
  // 3 keeps its own place.
  failure_runs other = worker(1, rounding_direction::to_nearest, {20});
  merged.merge_from(other);
  const std::vector<failure_run> runs = merged.runs();
  ASSERT_EQ(runs.size(), 2u);
  // The runs come out by direction, to nearest ahead of downward, although the downward one was
  // added first and has the lower index.
  EXPECT_EQ(runs[0].direction, rounding_direction::to_nearest);
  EXPECT_EQ(runs[0].first_index, 20u);
  EXPECT_EQ(runs[1].direction, rounding_direction::downward);
  EXPECT_EQ(runs[1].first_index, 3u);
  EXPECT_TRUE(merged.truncated());
}

TEST(FailureRuns, AppendsALaterBlockOfTheSameWorker) {
  failure_runs block_one = worker(2, rounding_direction::toward_zero, {1, 2});
  const failure_runs block_two = worker(2, rounding_direction::toward_zero, {3, 7, 9});
  // The later block begins at 3, right after the 2 that ends the first, so joining makes 1 to 3
  // and leaves a second place for 7. Index 9 is cut from the listing but still counted: 2 + 3 = 5.
  block_one.append_later(block_two);
  EXPECT_EQ(block_one.count(), 5u);
  EXPECT_EQ(spans(block_one), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{1, 3}, {7, 7}}));
  EXPECT_TRUE(block_one.truncated());
}

}  // namespace
}  // namespace tgammaf_tests
