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
        SCOPED_TRACE(::testing::Message() << c.what << " rounding "
                                          << tgammaf_tools::direction_name(all_rounding_directions[i])
                                          << (rule == tininess::after_rounding ? " after" : " before"));
        const auto got = round_binary64_to_binary32(c.binary64, all_rounding_directions[i], rule);
        EXPECT_EQ(got.bits, c.by_direction[i].bits) << std::hex << got.bits;
        EXPECT_EQ(flag_names(got.flags), flag_names(expected_flags(c.by_direction[i], rule)));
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

// Random binary64 values, weighted toward the exponents where binary32 rounding is
// interesting: near the overflow threshold, the subnormal range and below it.
TEST(ReferenceRounding, AgreesWithTheHardwareConversionOnRandomValues) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<int> biased_exponent(0x380 - 40, 0x47f + 4);
  for (auto direction : all_rounding_directions) {
    tgammaf_tools::scoped_rounding in(direction);
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
      std::uint64_t bits = random();
      if (i % 4 != 0) {
        bits = (bits & 0x800fffffffffffffu) | (static_cast<std::uint64_t>(biased_exponent(random)) << 52);
      }
      if (i % 7 == 0) bits &= ~std::uint64_t{0x1fffffff} << (i % 3);  // ties and exact values
      feclearexcept(FE_ALL_EXCEPT);
      const float hardware = convert_in_hardware(tgammaf_tools::binary64_from_bits(bits));
      const unsigned hardware_flags = tgammaf_tools::raised_flags();
      const auto reference = round_binary64_to_binary32(bits, direction, tgammaf_tools::platform_tininess());
      if (tgammaf_tools::bits_of(hardware) != reference.bits || hardware_flags != reference.flags) {
        if (++mismatches <= 10) {
          ADD_FAILURE() << "binary64 0x" << std::hex << bits << " rounding "
                        << tgammaf_tools::direction_name(direction) << ": hardware 0x"
                        << tgammaf_tools::bits_of(hardware) << " " << flag_names(hardware_flags)
                        << ", reference 0x" << reference.bits << " " << flag_names(reference.flags);
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace tgammaf_tests
