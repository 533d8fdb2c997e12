// SPDX-License-Identifier: MIT
// tgammaf's own work, with tgamma replaced: one call, an exact widening, one IEEE rounding.
#include <fenv.h>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstdint>

#include "binary32_rounding.h"
#include "conversion_cases.h"
#include "fp_flags.h"
#include "opaque_calls.h"
#include "rounding_direction.h"
#include "tgamma_stand_in.h"

namespace tgammaf_tests {
namespace {

using tgammaf_tools::all_rounding_directions;
using tgammaf_tools::binary32_from_bits;
using tgammaf_tools::flag_names;
using tgammaf_tools::platform_tininess;
using tgammaf_tools::rounding_direction;
using tgammaf_tools::scoped_rounding;

// Exception flags belong to the thread and outlive a test, so they are cleared on both sides: a
// test neither starts with flags left by an earlier one nor passes on its own.
class ConversionStep : public ::testing::Test {
 protected:
  void SetUp() override { feclearexcept(FE_ALL_EXCEPT); }
  void TearDown() override { feclearexcept(FE_ALL_EXCEPT); }

  // The argument is 1.0, but its value does not matter: the scripted bits decide what tgammaf has
  // to convert. Scripting must come before the call. Loops that expect calls to be 1 also rely on
  // each scripting starting a new count.
  static observed_call call_with_result(std::uint64_t tgamma_result_bits) {
    script_tgamma({tgamma_result_bits});
    return observe_tgammaf(0x3f800000u);
  }
};

TEST_F(ConversionStep, RoundsEachCraftedResultAsIeeeDoesInEveryDirection) {
  for (const conversion_case& c : conversion_cases) {
    // The index i selects both the direction and the column of by_direction, so the table's
    // columns must follow the order of all_rounding_directions.
    for (std::size_t i = 0; i < all_rounding_directions.size(); ++i) {
      const rounding_direction direction = all_rounding_directions[i];
      // A NaN converts by the processor's own rule (tests/tools/common/ checks it against
      // the hardware); every other value as the table works it out.
      const tgammaf_tools::binary32_result want =
          tgammaf_tools::is_nan_bits(c.binary64)
              ? tgammaf_tools::platform_narrowed_nan(c.binary64)
              : tgammaf_tools::binary32_result{c.by_direction[i].bits,
                                               expected_flags(c.by_direction[i], platform_tininess())};
      const unsigned want_flags = want.flags;
      observed_call got{};
      {
        // The inner block confines the direction to the scripted call, so the message formatting
        // and checks below do not run under a directed rounding.
        scoped_rounding in(direction);
        got = call_with_result(c.binary64);
      }
      SCOPED_TRACE(::testing::Message() << c.what << " (0x" << std::hex << c.binary64 << ") rounding "
                                        << tgammaf_tools::direction_name(direction));
      EXPECT_EQ(got.result_bits, want.bits) << "got 0x" << std::hex << got.result_bits << ", want 0x" << want.bits;
      // Comparing names instead of masks makes a failure print which flags differ.
      EXPECT_EQ(flag_names(got.flags), flag_names(want_flags));
      EXPECT_EQ(tgamma_record().calls, 1);
    }
  }
}

struct widening_case {
  const char* what;
  std::uint32_t binary32;
  std::uint64_t binary64;
};

// Binary32 subnormals become normal numbers in binary64. For 2^-149 the biased exponent is 1023 -
// 149 = 874 = 0x36a with a zero fraction, hence 0x36a0000000000000. A NaN's fraction moves up 29
// bits: 0x523456 becomes 0xa468ac0000000.
constexpr widening_case exact_widenings[] = {
    {"+0", 0x00000000, 0x0000000000000000},
    {"-0", 0x80000000, 0x8000000000000000},
    {"2^-149", 0x00000001, 0x36a0000000000000},
    {"-largest subnormal", 0x807fffff, 0xb80fffffc0000000},
    {"2^-126", 0x00800000, 0x3810000000000000},
    {"-34.5", 0xc20a0000, 0xc041400000000000},
    {"largest finite", 0x7f7fffff, 0x47efffffe0000000},
    {"+inf", 0x7f800000, 0x7ff0000000000000},
    {"-inf", 0xff800000, 0xfff0000000000000},
    {"quiet NaN", 0x7fc00000, 0x7ff8000000000000},
    {"quiet NaN with payload", 0x7fd23456, 0x7ffa468ac0000000},
    {"negative quiet NaN with payload", 0xffc00001, 0xfff8000020000000},
};

TEST_F(ConversionStep, PassesTheExactWideningOfTheArgument) {
  for (const widening_case& c : exact_widenings) {
    SCOPED_TRACE(c.what);
    script_tgamma({0x3ff0000000000000});
    const observed_call got = observe_tgammaf(c.binary32);
    EXPECT_EQ(tgamma_record().calls, 1);
    // A NaN widens by the processor's rule: with the legacy MIPS encoding, 0x7fc00000 is
    // signalling, and RISC-V drops every payload.
    const tgammaf_tools::binary64_result want = tgammaf_tools::is_nan_bits(c.binary32)
                                                    ? tgammaf_tools::platform_widened_nan(c.binary32)
                                                    : tgammaf_tools::binary64_result{c.binary64, 0u};
    EXPECT_EQ(tgamma_record().argument_bits, want.bits) << std::hex << tgamma_record().argument_bits;
    EXPECT_EQ(flag_names(got.flags), flag_names(want.flags));
  }
}

// Signalling in the IEEE 754-2008 encoding (quiet in the legacy MIPS one). What each
// processor makes of them is in tests/tools/common/<arch>/platform_float_traits_measured.cpp,
// checked against its hardware: x86 and Arm quiet them and raise invalid, PowerPC
// re-encodes them as they are, RISC-V and MIPS give their one default NaN.
constexpr std::uint32_t signaling_widenings[] = {0x7f800001, 0xff900000, 0x7fa00000};

TEST_F(ConversionStep, WidensASignalingNanAsThePlatformDoes) {
  constexpr std::uint64_t tgamma_nan = 0x7ff8000000000000;
  for (const std::uint32_t x : signaling_widenings) {
    SCOPED_TRACE(::testing::Message() << "0x" << std::hex << x);
    script_tgamma({tgamma_nan});
    const observed_call got = observe_tgammaf(x);
    const tgammaf_tools::binary64_result rule = tgammaf_tools::platform_widened_nan(x);
    EXPECT_EQ(tgamma_record().calls, 1);
    EXPECT_EQ(tgamma_record().argument_bits, rule.bits) << std::hex << tgamma_record().argument_bits;
    // One call makes two conversions, so the expected flags are the union of both. The returned
    // NaN has its own rule too: where 0x7ff8000000000000 counts as signalling, narrowing it can
    // raise a flag.
    EXPECT_EQ(flag_names(got.flags), flag_names(rule.flags | tgammaf_tools::platform_narrowed_nan(tgamma_nan).flags));
  }
}

// The result for a NaN argument is the conversion of the NaN that tgamma returned, bit for
// bit: never the argument itself, quiet or signalling.
struct nan_result_case {
  const char* what;
  std::uint32_t argument;
  std::uint64_t tgamma_result;
};

// Narrowing drops the low 29 fraction bits. Where payloads are kept, 0x7ff8000120000000 gives
// 0x7fc00009, which cannot be mistaken for its argument 0x7fd23456, while the payload 0xfffff lies
// wholly in the dropped bits and leaves 0x7fc00000.
constexpr nan_result_case nan_results[] = {
    {"signalling argument, default quiet NaN back", 0x7fa00000, 0x7ff8000000000000},
    {"signalling argument, its payload back quieted", 0x7fa00000, 0x7ffc000000000000},
    {"negative signalling argument, positive NaN back", 0xff800001, 0x7ff8000000000000},
    {"signalling argument, a signalling NaN back", 0x7f812345, 0x7ff0246800000000},
    {"quiet argument with payload, another payload back", 0x7fd23456, 0x7ff8000120000000},
    {"quiet argument, payload in the low bits only", 0x7fc00000, 0x7ff80000000fffff},
    {"negative quiet NaN with the top payload bit", 0xffc00001, 0xfffc000000000000},
    {"a number, a NaN back", 0x3f800000, 0x7ff8123456789abc},
};

TEST_F(ConversionStep, ReturnsTheConversionOfTgammasNanBitForBit) {
  for (const nan_result_case& c : nan_results) {
    for (rounding_direction direction : all_rounding_directions) {
      SCOPED_TRACE(::testing::Message() << c.what << " (0x" << std::hex << c.argument << " -> 0x" << c.tgamma_result
                                        << ") rounding " << tgammaf_tools::direction_name(direction));
      // Only the flags of this value are used below. The one numeric argument, 1.0, widens exactly
      // and adds none, so its zero bits are a filler.
      const tgammaf_tools::binary64_result widened = tgammaf_tools::is_nan_bits(c.argument)
                                                         ? tgammaf_tools::platform_widened_nan(c.argument)
                                                         : tgammaf_tools::binary64_result{0, 0};
      const tgammaf_tools::binary32_result want = tgammaf_tools::platform_narrowed_nan(c.tgamma_result);
      observed_call got{};
      {
        scoped_rounding in(direction);
        script_tgamma({c.tgamma_result});
        got = observe_tgammaf(c.argument);
      }
      EXPECT_EQ(tgamma_record().calls, 1);
      EXPECT_EQ(got.result_bits, want.bits) << "got 0x" << std::hex << got.result_bits << ", want 0x" << want.bits;
      EXPECT_EQ(flag_names(got.flags), flag_names(widened.flags | want.flags));
    }
  }
}

TEST_F(ConversionStep, KeepsFlagsThatTgammaRaises) {
  struct raised_case {
    int fe_flags;
    std::uint64_t result_bits;
    unsigned want;
  };
  // 0x3ff0000010000000 is 1 + 2^-24, which binary32 cannot hold, so the conversion adds inexact to
  // the two flags raised by tgamma. In the last row 1.0 converts exactly, so inexact can only have
  // come from tgamma.
  const raised_case cases[] = {
      {FE_INVALID, 0x7ff8000000000000, flag_invalid},
      {FE_DIVBYZERO, 0x7ff0000000000000, tgammaf_tools::flag_divbyzero},
      {FE_INVALID | FE_DIVBYZERO, 0x3ff0000010000000, flag_invalid | tgammaf_tools::flag_divbyzero | I},
      {FE_INEXACT, 0x3ff0000000000000, I},
  };
  for (const raised_case& c : cases) {
    script_tgamma({c.result_bits, c.fe_flags});
    const observed_call got = observe_tgammaf(0x3f800000u);
    EXPECT_EQ(flag_names(got.flags), flag_names(c.want));
  }
}

TEST_F(ConversionStep, NeverClearsFlagsRaisedBeforeTheCall) {
  // An exact result adds no flag of its own, so the set after the call must equal the set before
  // it, with nothing lost or gained.
  script_tgamma({0x3ff0000000000000});
  feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW);
  // Whether feraiseexcept adds inexact to overflow is the C library's choice (AArch64's does).
  const unsigned before = tgammaf_tools::raised_flags();
  // Inexact is masked out of this precondition only; the comparison after the call still includes
  // it through before.
  ASSERT_EQ(before & ~unsigned{I}, tgammaf_tools::flag_divbyzero | flag_overflow) << flag_names(before);
  call_tgammaf(2.0f);
  EXPECT_EQ(flag_names(tgammaf_tools::raised_flags()), flag_names(before));
}

TEST_F(ConversionStep, NeverChangesTheRoundingDirection) {
  for (rounding_direction direction : all_rounding_directions) {
    scoped_rounding in(direction);
    // The result 1 + 2^-24 is inexact, so the conversion really depends on the direction. The mode
    // is read while the scope is still open, before the earlier one returns.
    call_with_result(0x3ff0000010000000);
    EXPECT_EQ(fegetround(), tgammaf_tools::fenv_rounding_mode(direction));
  }
}

TEST_F(ConversionStep, LeavesErrnoAsTgammaLeftIt) {
  struct errno_case {
    const char* what;
    tgamma_stand_in_script script;
    int want;
  };
  // 0x483d6329f1c35ca5 has exponent 0x483 - 1023 = 132, beyond binary32's range, and pattern 1 is
  // 2^-1074, far below its smallest subnormal. Both conversions leave the range, yet errno must
  // keep the sentinel. The last row expects 0, so a tgammaf that saved and restored errno would
  // fail.
  const errno_case cases[] = {
      {"tgamma sets ERANGE", {0x7ff0000000000000, 0, true, ERANGE}, ERANGE},
      {"tgamma sets EDOM", {0x7ff8000000000000, 0, true, EDOM}, EDOM},
      {"tgamma leaves the sentinel, binary32 overflows", {0x483d6329f1c35ca5, 0, false, 0}, 4242},
      {"tgamma leaves the sentinel, binary32 underflows", {0x0000000000000001, 0, false, 0}, 4242},
      {"tgamma clears errno", {0x3ff0000000000000, 0, true, 0}, 0},
  };
  for (const errno_case& c : cases) {
    SCOPED_TRACE(c.what);
    script_tgamma(c.script);
    errno = 4242;
    call_tgammaf(1.0f);
    EXPECT_EQ(errno, c.want);
  }
}

}  // namespace
}  // namespace tgammaf_tests
