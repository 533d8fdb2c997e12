// SPDX-License-Identifier: MIT
// The hardware side of the float-trait checks: conversions through volatile objects, so
// that the compiler neither folds them nor drops the flags they raise.
#include "platform_float_traits_checks.h"

#include <fenv.h>
#include <gtest/gtest.h>

namespace tgammaf_tests {
namespace {

using tgammaf_tools::flag_names;

// Runs single floating-point conversions on the processor and compares result bits and raised
// flags with a table of measured facts, then asks the platform functions of tgammaf_tools the same
// question and holds them to the same fact. The two conversion helpers take and return bit
// patterns, and the three checks build on them. A helper uses the floating-point flags as shared
// state, so it must store the operand, clear the flags, convert and read the flags in that order.
struct hardware_result {
  std::uint64_t bits;
  unsigned flags;
};

// The operands are stored as bits: on x87, passing a float or double value around loads
// it into a register, which is itself a conversion that quiets a signalling NaN.
hardware_result widen_in_hardware(std::uint32_t bits) {
  static volatile union {
    std::uint32_t bits;
    float value;
  } input;
  static volatile union {
    std::uint64_t bits;
    double value;
  } output;
  input.bits = bits;
  feclearexcept(FE_ALL_EXCEPT);
  // The assignment is the widening itself, and it is the one floating-point operation between
  // clearing and reading the flags.
  output.value = input.value;
  const unsigned flags = tgammaf_tools::raised_flags();
  return {output.bits, flags};
}

hardware_result narrow_in_hardware(std::uint64_t bits) {
  static volatile union {
    std::uint64_t bits;
    double value;
  } input;
  static volatile union {
    std::uint32_t bits;
    float value;
  } output;
  input.bits = bits;
  feclearexcept(FE_ALL_EXCEPT);
  // Rounds in the direction in force at the call, so a caller that cares sets it first.
  output.value = static_cast<float>(input.value);
  const unsigned flags = tgammaf_tools::raised_flags();
  return {output.bits, flags};
}

const char* rule_name(tgammaf_tools::tininess t) {
  return t == tgammaf_tools::tininess::after_rounding ? "after rounding" : "before rounding";
}

}  // namespace

void check_tininess(tgammaf_tools::tininess measured) {
  // Making one side a std::string compares the words, not two pointers, and a failure prints the
  // rule's name.
  EXPECT_EQ(rule_name(tgammaf_tools::platform_tininess()), std::string(rule_name(measured)));
  // 2^-126 - 2^-152 rounds to nearest to 2^-126: tiny before rounding, not after.
  const hardware_result r = narrow_in_hardware(0x380ffffff8000000);
  // Both tininess rules give these bits, since the input lies 2^-152 below 2^-126, well under half
  // the subnormal spacing of 2^-149. Only the flags tell the rules apart. This holds to nearest,
  // the direction the check expects to find in force.
  EXPECT_EQ(r.bits, 0x00800000u);
  const unsigned want = measured == tgammaf_tools::tininess::after_rounding
                            ? unsigned{tgammaf_tools::flag_inexact}
                            : tgammaf_tools::flag_underflow | tgammaf_tools::flag_inexact;
  EXPECT_EQ(flag_names(r.flags), flag_names(want)) << "the hardware's tininess rule";
}

void check_widenings(const widening_fact (&facts)[nan_count_binary32]) {
  for (std::size_t i = 0; i < nan_count_binary32; ++i) {
    const widening_fact& f = facts[i];
    SCOPED_TRACE(::testing::Message() << "widening 0x" << std::hex << f.binary32);
    // Ties entry i to the shared list, so a table that repeats or swaps an input fails even when
    // its facts are true.
    EXPECT_EQ(f.binary32, binary32_nans[i]) << "the table's order";
    const hardware_result hw = widen_in_hardware(f.binary32);
    EXPECT_EQ(hw.bits, f.binary64) << "hardware: 0x" << std::hex << hw.bits;
    EXPECT_EQ(flag_names(hw.flags), flag_names(f.flags)) << "hardware";
    const tgammaf_tools::binary64_result traits = tgammaf_tools::platform_widened_nan(f.binary32);
    EXPECT_EQ(traits.bits, f.binary64) << "traits: 0x" << std::hex << traits.bits;
    EXPECT_EQ(flag_names(traits.flags), flag_names(f.flags)) << "traits";
  }
}

void check_narrowings(const narrowing_fact (&facts)[nan_count_binary64]) {
  for (std::size_t i = 0; i < nan_count_binary64; ++i) {
    const narrowing_fact& f = facts[i];
    SCOPED_TRACE(::testing::Message() << "narrowing 0x" << std::hex << f.binary64);
    EXPECT_EQ(f.binary64, binary64_nans[i]) << "the table's order";
    // A NaN is not rounded, so the one measured result must come out in each direction.
    for (tgammaf_tools::rounding_direction d : tgammaf_tools::all_rounding_directions) {
      tgammaf_tools::scoped_rounding in(d);
      const hardware_result hw = narrow_in_hardware(f.binary64);
      EXPECT_EQ(hw.bits, f.binary32) << "hardware, rounding " << tgammaf_tools::direction_name(d) << ": 0x" << std::hex
                                     << hw.bits;
      EXPECT_EQ(flag_names(hw.flags), flag_names(f.flags)) << "hardware";
    }
    // The traits take no direction, so one query per fact is enough.
    const tgammaf_tools::binary32_result traits = tgammaf_tools::platform_narrowed_nan(f.binary64);
    EXPECT_EQ(traits.bits, f.binary32) << "traits: 0x" << std::hex << traits.bits;
    EXPECT_EQ(flag_names(traits.flags), flag_names(f.flags)) << "traits";
  }
}

}  // namespace tgammaf_tests
