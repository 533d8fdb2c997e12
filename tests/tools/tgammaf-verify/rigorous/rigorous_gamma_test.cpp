// SPDX-License-Identifier: MIT
// The rigorous decision: known answers, the exact rounding of dyadic numbers and of balls,
// tgamma's error bound against MPFR's measure, and the cross-check catching wrong answers.
#include "rigorous/rigorous_gamma.h"

#include <arb.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "binary32_rounding.h"
#include "mpfr_gamma.h"
#include "rigorous/ball_rounding.h"
#include "rigorous/gamma_enclosure.h"
#include "rigorous/mpfr_cross_check.h"
#include "rounding_direction.h"

namespace tgammaf_tests {
namespace {

using tgammaf_tools::all_rounding_directions;
using tgammaf_tools::binary32_from_bits;
using tgammaf_tools::direction_name;
using tgammaf_tools::rounding_direction;
using tgammaf_verify::rigorous_answer;
using tgammaf_verify::rigorous_gamma;
using tgammaf_verify::rigorous_method;

// Bits by direction: nearest, zero, up, down.
using four_bits = std::array<std::uint32_t, 4>;

// One row gives an input's bits and the four roundings expected. Rounding toward zero matches down
// for a positive Gamma and up for a negative one, which is a quick check on a new row.
struct known_answer {
  const char* what;
  std::uint32_t x;
  four_bits gamma;
  // Compared as well as the bits, so a right answer reached by another route still fails.
  rigorous_method method;
  // Read only for rows decided by enclosure; in the others it is a filler. It is true for 2^-127,
  // where Gamma lies so close under 2^127 that the first ball cannot settle on which side it
  // falls.
  bool needs_more_than_first_precision;
};

// For results that no direction can change: exact values such as 4! = 24 (0x41c00000), infinities
// at poles, and NaNs.
constexpr four_bits all_four(std::uint32_t b) { return {b, b, b, b}; }

// A table, one case a line.
// clang-format off
const known_answer known_answers[] = {
    {"hard case -0x1.4d1dc4p-11", 0xba268ee2u, {0xc4c4cef0u, 0xc4c4ceefu, 0xc4c4ceefu, 0xc4c4cef0u},
     rigorous_method::enclosure, false},
    {"nearest exception 0x1.bd0d52p-48", 0x27de86a9u, {0x57134133u, 0x57134133u, 0x57134134u, 0x57134133u},
     rigorous_method::enclosure, false},
    {"nearest exception 0x1.c0a8eap-48", 0x27e05475u, {0x57121211u, 0x57121211u, 0x57121212u, 0x57121211u},
     rigorous_method::enclosure, false},
    {"nearest exception -0x1.0e54ccp-19", 0xb6072a66u, {0xc8f26dc5u, 0xc8f26dc5u, 0xc8f26dc5u, 0xc8f26dc6u},
     rigorous_method::enclosure, false},
    // Gamma(2^-53) = 2^53 - 0.577..: just below a binary32 value, 2^-53 of it away.
    {"0x1p-53", 0x25000000u, {0x5a000000u, 0x59ffffffu, 0x5a000000u, 0x59ffffffu}, rigorous_method::enclosure, false},
    {"0x1p-127, 2^-127 relative below 2^127", 0x00400000u, {0x7f000000u, 0x7effffffu, 0x7f000000u, 0x7effffffu},
     rigorous_method::enclosure, true},
    {"0x1p-149", 0x00000001u, {0x7f800000u, 0x7f7fffffu, 0x7f800000u, 0x7f7fffffu}, rigorous_method::enclosure, false},
    {"0.5, sqrt(pi)", 0x3f000000u, {0x3fe2dfc5u, 0x3fe2dfc4u, 0x3fe2dfc5u, 0x3fe2dfc4u}, rigorous_method::enclosure,
     false},
    {"5, 4! exactly", 0x40a00000u, all_four(0x41c00000u), rigorous_method::exact_factorial, false},
    {"14, 13! exactly", 0x41600000u, all_four(0x4fb99466u), rigorous_method::exact_factorial, false},
    {"15, 14! between two binary32 values", 0x41700000u, {0x51a261d9u, 0x51a261d9u, 0x51a261dau, 0x51a261d9u},
     rigorous_method::exact_factorial, false},
    {"35, 34! below the overflow", 0x420c0000u, {0x7f5e1bc5u, 0x7f5e1bc4u, 0x7f5e1bc5u, 0x7f5e1bc4u},
     rigorous_method::exact_factorial, false},
    {"pole at +0", 0x00000000u, all_four(0x7f800000u), rigorous_method::exact_rule, false},
    {"pole at -0", 0x80000000u, all_four(0xff800000u), rigorous_method::exact_rule, false},
    {"pole at -1", 0xbf800000u, all_four(0x7fc00000u), rigorous_method::exact_rule, false},
    {"36, beyond the range", 0x42100000u, {0x7f800000u, 0x7f7fffffu, 0x7f800000u, 0x7f7fffffu},
     rigorous_method::exact_rule, false},
    {"-50.5, below the subnormals, negative", 0xc24a0000u, {0x80000000u, 0x80000000u, 0x80000000u, 0x80000001u},
     rigorous_method::exact_rule, false},
    {"-40.5, at the bottom of the subnormals", 0xc2220000u, {0x80000000u, 0x80000000u, 0x80000000u, 0x80000001u},
     rigorous_method::enclosure, false},
    {"+inf", 0x7f800000u, all_four(0x7f800000u), rigorous_method::exact_rule, false},
    {"-inf", 0xff800000u, all_four(0x7fc00000u), rigorous_method::exact_rule, false},
    {"NaN", 0x7fc00001u, all_four(0x7fc00000u), rigorous_method::exact_rule, false},
};
// clang-format on

TEST(RigorousGamma, DecidesTheKnownAnswersInAllFourDirections) {
  // One oracle serves the whole table, so whatever it keeps from one row must not leak into the
  // next.
  rigorous_gamma oracle;
  for (const known_answer& c : known_answers) {
    SCOPED_TRACE(c.what);
    const rigorous_answer a = oracle.decide(c.x);
    EXPECT_EQ(a.method, c.method) << tgammaf_verify::method_name(a.method);
    for (rounding_direction d : all_rounding_directions) {
      // The arrays are laid out nearest, zero, up, down, and direction_index maps a direction to
      // its place there. The masks of mpfr_disagreements use the enumerator's own number instead,
      // so the two must not be mixed.
      const std::size_t i = direction_index(d);
      EXPECT_EQ(a.bits[i], c.gamma[i]) << direction_name(d) << std::hex << " got 0x" << a.bits[i];
    }
    // Precision and the MPFR comparison are checked only for enclosures, since factorials and
    // fixed rules are not settled by narrowing a ball. A disagreement mask of 0 means that MPFR
    // agrees in all four directions.
    if (c.method == rigorous_method::enclosure) {
      EXPECT_EQ(a.precision > rigorous_gamma::first_precision, c.needs_more_than_first_precision) << a.precision;
      EXPECT_EQ(tgammaf_verify::mpfr_disagreements(c.x, a), 0u);
    }
  }
}

// Exact numbers m 2^e and their binary32 roundings.
struct exact_case {
  const char* what;
  // The value is mantissa times 2^exponent. For 2^24 + 1 and -24 it is 1 + 2^-24, halfway between
  // 0x3f800000 and 0x3f800001: nearest takes the even 0x3f800000, and only up gives 0x3f800001.
  slong mantissa;
  slong exponent;
  four_bits rounded;
};

// A table, one case a line.
// clang-format off
const exact_case exact_cases[] = {
    {"zero", 0, 0, all_four(0x00000000u)},
    {"1 + 2^-24, a tie: to even", (1 << 24) + 1, -24, {0x3f800000u, 0x3f800000u, 0x3f800001u, 0x3f800000u}},
    {"1 + 3 2^-24, a tie: to even", (1 << 24) + 3, -24, {0x3f800002u, 0x3f800001u, 0x3f800002u, 0x3f800001u}},
    {"-(1 + 2^-24)", -((1 << 24) + 1), -24, {0xbf800000u, 0xbf800000u, 0xbf800000u, 0xbf800001u}},
    {"2 - 2^-25, into the next binade", (1 << 25) - 1, -24, {0x40000000u, 0x3fffffffu, 0x40000000u, 0x3fffffffu}},
    {"2^-150, half the smallest subnormal", 1, -150, {0x00000000u, 0x00000000u, 0x00000001u, 0x00000000u}},
    {"3 2^-150, a subnormal tie", 3, -150, {0x00000002u, 0x00000001u, 0x00000002u, 0x00000001u}},
    {"-2^-300, far below", -1, -300, {0x80000000u, 0x80000000u, 0x80000000u, 0x80000001u}},
    {"2^-126 - 2^-150, a tie onto the smallest normal", (1 << 24) - 1, -150,
     {0x00800000u, 0x007fffffu, 0x00800000u, 0x007fffffu}},
    {"2^128 - 2^103, the overflow threshold", (1 << 25) - 1, 103, {0x7f800000u, 0x7f7fffffu, 0x7f800000u, 0x7f7fffffu}},
    {"2^128 - 2^103 - 2^79, just below it", (std::int64_t{1} << 49) - (1 << 24) - 1, 79,
     {0x7f7fffffu, 0x7f7fffffu, 0x7f800000u, 0x7f7fffffu}},
    {"-3 2^300, far beyond", -3, 300, {0xff800000u, 0xff7fffffu, 0xff7fffffu, 0xff800000u}},
};
// clang-format on

TEST(BallRounding, RoundsExactNumbersAsIeee754Says) {
  arf_t v;
  arf_init(v);
  for (const exact_case& c : exact_cases) {
    SCOPED_TRACE(c.what);
    // This sets the number exactly, so the only rounding in play is the one under test.
    arf_set_si_2exp_si(v, c.mantissa, c.exponent);
    for (rounding_direction d : all_rounding_directions) {
      const std::uint32_t got = tgammaf_verify::round_exact_to_binary32(v, d);
      EXPECT_EQ(got, c.rounded[direction_index(d)]) << direction_name(d) << std::hex << " got 0x" << got;
    }
  }
  arf_clear(v);
}

// Balls of midpoint m 2^e and radius 2^r: a boundary inside leaves its directions undecided.
struct ball_case {
  const char* what;
  slong mantissa;
  slong exponent;
  slong radius_exponent;
  // In the order nearest, zero, up, down. Nearest changes its answer at midpoints between binary32
  // values, the directed roundings at the values themselves, so one ball can be decided for some
  // directions and not for others.
  std::array<bool, 4> decided;
};

// In the first row the ball straddles 1 + 2^-24: nearest gives 0x3f800000 below it and 0x3f800001
// above, while each directed rounding gives one answer throughout. The second row straddles a
// binary32 value, and the reverse holds. The third sits at 1 + 3 2^-25, a distance of 2^-25 from
// both the midpoint below it and the value above, far more than its radius.
const ball_case ball_cases[] = {
    {"around the midpoint 1 + 2^-24", (1 << 24) + 1, -24, -60, {false, true, true, true}},
    {"around the binary32 value 1 + 2^-23", (1 << 23) + 1, -23, -60, {true, false, false, false}},
    {"clear of every boundary", (1 << 25) + 3, -25, -60, {true, true, true, true}},
    {"holding zero: not even the sign of a zero is known", 0, 0, -200, {false, false, false, false}},
};

TEST(BallRounding, LeavesBallsAcrossABoundaryUndecided) {
  arb_t ball;
  arb_init(ball);
  for (const ball_case& c : ball_cases) {
    SCOPED_TRACE(c.what);
    arf_set_si_2exp_si(arb_midref(ball), c.mantissa, c.exponent);
    mag_set_ui_2exp_si(arb_radref(ball), 1, c.radius_exponent);
    for (rounding_direction d : all_rounding_directions) {
      // Only whether an answer exists is compared here; the rounded bits themselves are covered by
      // the exact cases above.
      EXPECT_EQ(tgammaf_verify::round_ball_to_binary32(tgammaf_verify::ball_ends(ball), d).has_value(),
                c.decided[direction_index(d)])
          << direction_name(d);
    }
  }
  arb_clear(ball);
}

// The binary64 number nearest Gamma(x), moved by whole ulps.
double near_gamma(std::uint32_t x, int ulps) {
  arb_t ball;
  arb_init(ball);
  tgammaf_verify::enclose_gamma(ball, x, 256);
  // At 256 bits the midpoint stands in for Gamma(x) itself, and this conversion to binary64 is the
  // step that rounds it.
  const double nearest = arf_get_d(arb_midref(ball), ARF_RND_NEAR);
  arb_clear(ball);
  // Neighbouring binary64 numbers of one sign have consecutive encodings, so adding to the bits
  // moves by whole ulps: +3 goes away from zero and -7 toward it, for negative values too. This
  // holds as long as the step crosses neither zero nor infinity.
  return tgammaf_tools::binary64_from_bits(
      static_cast<std::uint64_t>(static_cast<std::int64_t>(tgammaf_tools::bits_of(nearest)) + ulps));
}

// The bound encloses MPFR's measure of the same error from above: within 2^-8 ulp where it
// exceeds half an ulp, within the first ball's width (2^-3 ulp) below. Across the range,
// at an exact factorial, beyond binary32's range, below -50.
TEST(RigorousGamma, BoundsTgammaErrorFromAboveAndTightly) {
  // In order: 0.5, the hard case, 10 (9! exactly), just below -30.5, 2^-149, 120, just below -100
  // and just below -128. Gamma(2^-149) and Gamma(120) overflow binary32 but are finite in
  // binary64.
  const std::uint32_t inputs[] = {0x3f000000u, 0xba268ee2u, 0x41200000u, 0xc1f40001u,
                                  0x00000001u, 0x42f00000u, 0xc2c80001u, 0xc3000001u};
  rigorous_gamma oracle;
  for (std::uint32_t x : inputs) {
    // The call to decide must come first: tgamma_error_bound takes no x and measures against the
    // input decided last.
    oracle.decide(x);
    for (int ulps : {0, 3, -7}) {
      SCOPED_TRACE(::testing::Message() << std::hex << "x = 0x" << x << std::dec << ", " << ulps << " ulps off");
      const double y = near_gamma(x, ulps);
      const double bound = oracle.tgamma_error_bound(y);
      const double measured = tgammaf_tools::binary64_ulp_error(x, y);
      // A negative measure would let the lower check below pass without testing anything, so stop
      // here.
      ASSERT_GE(measured, 0.0);
      EXPECT_GE(bound, measured);
      // The slack is chosen by the bound, not by the measure. A bound of 0.52 over a measure of
      // 0.49 therefore fails, since 0.03 exceeds 2^-8 (about 0.004), while 0.49 over 0.40 passes
      // within 2^-3.
      EXPECT_LE(bound, measured + (bound > 0.5 ? 0x1p-8 : 0x1p-3) + 0x1p-30);
    }
  }
}

// A negative bound means that there is nothing to measure. The inputs are -0, -1, +inf, a NaN, 172
// and the largest finite binary32 number; 172 is the first integer whose Gamma, 171!, overflows
// binary64.
TEST(RigorousGamma, MeasuresNoTgammaErrorWhereGammaHasNoBinary64Value) {
  rigorous_gamma oracle;
  for (std::uint32_t x : {0x80000000u, 0xbf800000u, 0x7f800000u, 0x7fc00000u, 0x432c0000u, 0x7f7fffffu}) {
    SCOPED_TRACE(::testing::Message() << std::hex << "x = 0x" << x);
    oracle.decide(x);
    EXPECT_LT(oracle.tgamma_error_bound(1.0), 0.0);
  }
  oracle.decide(0x40a00000u);  // Gamma(5) = 24 exactly
  EXPECT_EQ(oracle.tgamma_error_bound(24.0), 0.0);
  // With Gamma known exactly the bound has no slack: two encodings above 24 must give exactly 2.
  // An infinite result where Gamma is finite must give an infinite error.
  EXPECT_EQ(oracle.tgamma_error_bound(tgammaf_tools::binary64_from_bits(tgammaf_tools::bits_of(24.0) + 2)), 2.0);
  EXPECT_EQ(oracle.tgamma_error_bound(tgammaf_tools::binary64_from_bits(0x7ff0000000000000u)),
            tgammaf_tools::binary64_from_bits(0x7ff0000000000000u));
}

// The second opinion catches a wrong answer, as a wrong rounding of the ball would give.
TEST(MpfrCrossCheck, CatchesAWronglyRoundedAnswer) {
  rigorous_gamma oracle;
  // All three are decided by enclosure, and the second, 2^-127, needs more than the first
  // precision.
  for (std::uint32_t x : {0xba268ee2u, 0x00400000u, 0x3f000000u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << "x = 0x" << x);
    const rigorous_answer right = oracle.decide(x);
    for (rounding_direction d : all_rounding_directions) {
      rigorous_answer wrong = right;
      wrong.bits[direction_index(d)] += 1;  // one binary32 ulp off, in one direction
      // Exactly the altered direction's bit must be set: a missing bit would be an error let
      // through, an extra one a false alarm against a right rounding.
      EXPECT_EQ(tgammaf_verify::mpfr_disagreements(x, wrong), 1u << static_cast<int>(d)) << direction_name(d);
    }
  }
}

// The two answers differ only in precision, so any difference in what needs_cross_check returns
// for the same x comes from that field.
TEST(MpfrCrossCheck, ChecksEveryInputThatNeededMorePrecisionAndAFixedSample) {
  rigorous_answer first{};
  first.precision = rigorous_gamma::first_precision;
  rigorous_answer more = first;
  more.precision = 2 * rigorous_gamma::first_precision;
  std::uint32_t sampled = 0;
  // These are 2^20 consecutive encodings, from 1.0 up to but not including 1.125 (0x3f900000).
  for (std::uint32_t x = 0x3f800000u; x < 0x3f800000u + (1u << 20); ++x) {
    EXPECT_TRUE(tgammaf_verify::needs_cross_check(x, more));
    // An answer settled at the first precision is checked exactly when its input is in the sample,
    // no more and no less.
    EXPECT_EQ(tgammaf_verify::needs_cross_check(x, first), tgammaf_verify::in_cross_check_sample(x));
    sampled += tgammaf_verify::in_cross_check_sample(x) ? 1u : 0u;
  }
  // The expected count is 2^20 / 4096 = 256. The limits leave room on both sides for a sample that
  // is not evenly spaced, yet catch one that is empty or takes in far too much.
  EXPECT_GT(sampled, 200u);  // about one in 4096 of 2^20 inputs
  EXPECT_LT(sampled, 320u);
}

}  // namespace
}  // namespace tgammaf_tests
