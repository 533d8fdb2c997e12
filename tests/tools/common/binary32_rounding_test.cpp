// SPDX-License-Identifier: MIT
// The integer reference rounding, against hand-worked cases and against the hardware.
#include "binary32_rounding.h"

#include <fenv.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "conversion_cases.h"
#include "fp_flags.h"
#include "rounding_direction.h"

namespace tgammaf_tests {
namespace {

using tgammaf_tools::all_rounding_directions;
using tgammaf_tools::flag_names;
using tgammaf_tools::round_binary64_to_binary32;
using tgammaf_tools::tininess;

TEST(ReferenceRounding, MatchesTheWorkedCasesUnderBothTininessRules) {
  for (tininess rule : {tininess::after_rounding, tininess::before_rounding}) {
    for (const conversion_case& c : conversion_cases) {
      for (std::size_t i = 0; i < all_rounding_directions.size(); ++i) {
        SCOPED_TRACE(::testing::Message()
                     << c.what << " rounding " << tgammaf_tools::direction_name(all_rounding_directions[i])
                     << (rule == tininess::after_rounding ? " after" : " before"));
        const auto got = round_binary64_to_binary32(c.binary64, all_rounding_directions[i], rule);
        // NaNs follow the processor's rule, checked against the hardware by
        // tests/tools/common/platform_float_traits_test.cpp.
        const auto want =
            tgammaf_tools::is_nan_bits(c.binary64)
                ? tgammaf_tools::platform_narrowed_nan(c.binary64)
                : tgammaf_tools::binary32_result{c.by_direction[i].bits, expected_flags(c.by_direction[i], rule)};
        EXPECT_EQ(got.bits, want.bits) << std::hex << got.bits;
        EXPECT_EQ(flag_names(got.flags), flag_names(want.flags));
      }
    }
  }
}

float convert_in_hardware(double d) {
  static volatile double input;
  static volatile float output;
  input = d;
  output = static_cast<float>(input);
  return output;
}

// The value with the bits of `bits` down to binary32's last kept bit at its exponent
// (2^-149 in the subnormal range), and below that `below`: 0 for an exact binary32 value,
// 1 for the midpoint between two, 2 and 3 for a binary64 ulp above and below the midpoint.
std::uint64_t at_binary32_boundary(std::uint64_t bits, int below) {
  const int exponent = static_cast<int>((bits >> 52) & 0x7ffu) - 1023;
  int dropped = 29;  // binary64 fraction bits beyond binary32's 23
  if (exponent < -126) dropped += -126 - exponent;
  const std::uint64_t sign = bits & 0x8000000000000000u;
  if (dropped > 52) {
    // Below 2^-149 the only boundary is the midpoint 2^-150 between 0 and 2^-149.
    const std::uint64_t half_min_subnormal = sign | (std::uint64_t{1023 - 150} << 52);
    return below == 1   ? half_min_subnormal
           : below == 2 ? half_min_subnormal + 1
           : below == 3 ? half_min_subnormal - 1
                        : sign;
  }
  const std::uint64_t mask = (std::uint64_t{1} << dropped) - 1;
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  const std::uint64_t kept = bits & ~mask;
  switch (below) {
    case 1: return kept | half;
    case 2: return kept | (half + 1);
    case 3: return kept | (half - 1);
    default: return kept;
  }
}

// Random binary64 values, weighted toward the exponents where binary32 rounding is
// interesting: near the overflow threshold, the subnormal range and below it; among them
// exact binary32 values, midpoints between two and values a binary64 ulp beside those.
TEST(ReferenceRounding, AgreesWithTheHardwareConversionOnRandomValues) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<int> biased_exponent(0x380 - 40, 0x47f + 4);
  for (auto direction : all_rounding_directions) {
    tgammaf_tools::scoped_rounding in(direction);
    int mismatches = 0;
    int midpoints = 0;
    for (int i = 0; i < 200000; ++i) {
      std::uint64_t bits = random();
      if (i % 4 != 0) {
        bits = (bits & 0x800fffffffffffffu) | (static_cast<std::uint64_t>(biased_exponent(random)) << 52);
      }
      if (i % 3 == 0) bits = at_binary32_boundary(bits, (i / 3) % 4);
      feclearexcept(FE_ALL_EXCEPT);
      const float hardware = convert_in_hardware(tgammaf_tools::binary64_from_bits(bits));
      const unsigned hardware_flags = tgammaf_tools::raised_flags();
      const auto reference = round_binary64_to_binary32(bits, direction, tgammaf_tools::platform_tininess());
      if (i % 3 == 0 && (i / 3) % 4 == 1 && (bits & 0x7ff0000000000000u) != 0x7ff0000000000000u) ++midpoints;
      if (tgammaf_tools::bits_of(hardware) != reference.bits || hardware_flags != reference.flags) {
        if (++mismatches <= 10) {
          ADD_FAILURE() << "binary64 0x" << std::hex << bits << " rounding " << tgammaf_tools::direction_name(direction)
                        << ": hardware 0x" << tgammaf_tools::bits_of(hardware) << " " << flag_names(hardware_flags)
                        << ", reference 0x" << reference.bits << " " << flag_names(reference.flags);
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(midpoints, 10000);
  }
}

}  // namespace
}  // namespace tgammaf_tests
