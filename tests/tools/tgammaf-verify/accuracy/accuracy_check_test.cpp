// SPDX-License-Identifier: MIT
// The accuracy check on its own: the correctly rounded result passes, and a result one
// ulp above or below it is a miss, in every direction, on the inline path (an ordinary x
// with a normal result) and on the general one (a subnormal result).
#include "accuracy/accuracy_check.h"

#include <gtest/gtest.h>
#include <math.h>

#include <array>
#include <cstdint>

#include "binary32_rounding.h"
#include "rounding_direction.h"

namespace tgammaf_tests {
namespace {

using tgammaf_tools::all_rounding_directions;
using tgammaf_tools::direction_name;
using tgammaf_tools::rounding_direction;
using tgammaf_verify::direction_stats;
using tgammaf_verify::failure_run;
using tgammaf_verify::failure_runs;
using tgammaf_verify::miss_error;

struct accuracy_case {
  const char* what;
  std::uint32_t x;
  std::array<std::uint32_t, 4> correct;  // Gamma(x) correctly rounded: nearest, zero, up, down
};

constexpr accuracy_case cases[] = {
    {"1.5 (0x1.8p+0)", 0x3fc00000u, {0x3f62dfc5u, 0x3f62dfc4u, 0x3f62dfc5u, 0x3f62dfc4u}},
    {"0.5 (0x1p-1)", 0x3f000000u, {0x3fe2dfc5u, 0x3fe2dfc4u, 0x3fe2dfc5u, 0x3fe2dfc4u}},
    {"0.001 (0x1.0624dep-10)", 0x3a83126fu, {0x4479db1eu, 0x4479db1eu, 0x4479db1fu, 0x4479db1eu}},
    {"34.5 (0x1.14p+5), near the top of the range", 0x420a0000u, {0x7e17ce58u, 0x7e17ce58u, 0x7e17ce59u, 0x7e17ce58u}},
    {"-2.5 (-0x1.4p+1), a negative result", 0xc0200000u, {0xbf71ffc1u, 0xbf71ffc0u, 0xbf71ffc0u, 0xbf71ffc1u}},
    {"-10.3 (-0x1.49999ap+3)", 0xc124cccdu, {0xb50d42a7u, 0xb50d42a7u, 0xb50d42a7u, 0xb50d42a8u}},
    {"-30.5 (-0x1.e8p+4), a tiny normal result", 0xc1f40000u, {0x89316f63u, 0x89316f63u, 0x89316f63u, 0x89316f64u}},
    {"-34.5 (-0x1.14p+5), a subnormal result", 0xc20a0000u, {0x8013a7e5u, 0x8013a7e5u, 0x8013a7e5u, 0x8013a7e6u}},
};

// The binary32 value one ulp above or below v (v finite and nonzero).
std::uint32_t one_ulp_above(std::uint32_t v) { return (v >> 31) == 0 ? v + 1 : v - 1; }
std::uint32_t one_ulp_below(std::uint32_t v) { return (v >> 31) == 0 ? v - 1 : v + 1; }

std::uint64_t tgamma_in(rounding_direction d, std::uint32_t x) {
  const tgammaf_tools::scoped_rounding in(d);
  return tgammaf_tools::bits_of(tgamma(static_cast<double>(tgammaf_tools::binary32_from_bits(x))));
}

TEST(AccuracyCheck, PassesTheCorrectlyRoundedResultAndMissesOneUlpAboveOrBelow) {
  for (const accuracy_case& c : cases) {
    for (rounding_direction d : all_rounding_directions) {
      const std::uint32_t correct = c.correct[static_cast<std::size_t>(d)];
      const std::uint64_t y = tgamma_in(d, c.x);
      struct result {
        const char* what;
        std::uint32_t bits;
      };
      for (const result r : {result{"correct", correct}, result{"one ulp above", one_ulp_above(correct)},
                             result{"one ulp below", one_ulp_below(correct)}}) {
        SCOPED_TRACE(std::string(c.what) + ", " + direction_name(d) + ", " + r.what);
        for (miss_error how : {miss_error::exact, miss_error::estimated}) {
          direction_stats stats;
          failure_runs misses(4);
          tgammaf_verify::check_accuracy(c.x, y, r.bits, d, 7, how, stats, misses);
          EXPECT_EQ(stats.checked, 1u);
          if (r.bits == correct) {
            EXPECT_EQ(stats.correctly_rounded, 1u);
            EXPECT_EQ(misses.count(), 0u);
            continue;
          }
          EXPECT_EQ(stats.correctly_rounded, 0u);
          ASSERT_EQ(misses.count(), 1u);
          const failure_run miss = misses.runs().at(0);
          EXPECT_EQ(miss.direction, d);
          EXPECT_EQ(miss.first_index, 7u);
          EXPECT_EQ(miss.got, r.bits);
          EXPECT_EQ(miss.want, correct);
          EXPECT_TRUE(stats.max_error_is_a_miss);
          // One ulp from a correctly rounded result, which is within one ulp of Gamma(x).
          EXPECT_GT(stats.max_error, 0.0);
          EXPECT_LT(stats.max_error, 2.0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tgammaf_tests
