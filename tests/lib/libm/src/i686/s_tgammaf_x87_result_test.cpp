// SPDX-License-Identifier: MIT
// On x87, tgamma's value arrives in st(0), which holds up to 64 significand bits. A
// stand-in tgamma here leaves values there that binary64 cannot hold; tgammaf must round
// the binary64 value they stand for (rounded in the caller's direction), not the
// register's wider contents. To nearest, the two differ where the wider value lies just
// off a binary32 midpoint that binary64 rounds onto; the directed roundings compose, so
// there both agree.
#include <fenv.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "fp_flags.h"
#include "opaque_calls.h"
#include "rounding_direction.h"

namespace tgammaf_tests {
namespace {

// An x87 extended value: sign and biased exponent, and the significand with its
// explicit leading bit.
struct x87_extended {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

x87_extended scripted_result{};
int stand_in_calls = 0;

}  // namespace
}  // namespace tgammaf_tests

// The stand-in's C part: counts the call and says where the value to load is.
extern "C" __attribute__((visibility("hidden"), used)) const void* tgammaf_tests_x87_stand_in_result() {
  ++tgammaf_tests::stand_in_calls;
  return &tgammaf_tests::scripted_result;
}

// tgamma itself: loads the scripted 80-bit value into st(0) and returns, as an x87
// tgamma computing in extended precision would. The stack stays 16-byte aligned.
__asm__(
    ".text\n"
    ".globl tgamma\n"
    ".type tgamma, @function\n"
    "tgamma:\n"
    "  subl $12, %esp\n"
    "  call tgammaf_tests_x87_stand_in_result\n"
    "  addl $12, %esp\n"
    "  fldt (%eax)\n"
    "  ret\n"
    ".size tgamma, .-tgamma\n");

namespace tgammaf_tests {
namespace {

using tgammaf_tools::flag_names;
using tgammaf_tools::rounding_direction;

constexpr unsigned I = tgammaf_tools::flag_inexact;
constexpr unsigned OI = tgammaf_tools::flag_overflow | I;
constexpr unsigned UI = tgammaf_tools::flag_underflow | I;

constexpr std::uint64_t one = 0x8000000000000000u;  // 1.0 with the explicit leading bit
constexpr std::uint16_t exponent_of_one = 0x3fff;
constexpr std::uint64_t above_low_midpoint = one | (one >> 24) | (one >> 60);                   // 1 + 2^-24 + 2^-60
constexpr std::uint64_t below_high_midpoint = (one | (one >> 23) | (one >> 24)) - (one >> 60);  // 1 + 3*2^-24 - 2^-60

struct extended_case {
  const char* what;
  x87_extended value;
  rounding_direction direction;
  std::uint32_t want;  // the binary32 rounding of the binary64 rounding of value
  unsigned flags;      // those of both roundings
};

// A table, one case a line.
// clang-format off
constexpr extended_case extended_cases[] = {
    // 1 + 2^-24 + 2^-60: binary64 has 1 + 2^-24, a midpoint, which goes to even (1);
    // rounded directly it is above the midpoint (1 + 2^-23).
    {"1 + 2^-24 + 2^-60", {above_low_midpoint, exponent_of_one}, rounding_direction::to_nearest,
     0x3f800000, I},
    // 1 + 3 * 2^-24 - 2^-60: binary64 has the midpoint 1 + 3 * 2^-24, even is 1 + 2^-22;
    // rounded directly it is below the midpoint (1 + 2^-23).
    {"1 + 3 * 2^-24 - 2^-60", {below_high_midpoint, exponent_of_one},
     rounding_direction::to_nearest, 0x3f800002, I},
    {"-(1 + 2^-24 + 2^-60)", {above_low_midpoint, 0x8000 | exponent_of_one},
     rounding_direction::to_nearest, 0xbf800000, I},
    // Where both roundings agree, the result is still theirs, with their flags.
    {"1 + 2^-24 + 2^-60, toward zero", {above_low_midpoint, exponent_of_one},
     rounding_direction::toward_zero, 0x3f800000, I},
    {"1 + 2^-24 + 2^-60, upward", {above_low_midpoint, exponent_of_one}, rounding_direction::upward,
     0x3f800001, I},
    {"1 + 3 * 2^-24 - 2^-60, downward", {below_high_midpoint, exponent_of_one},
     rounding_direction::downward, 0x3f800001, I},
    {"24, exactly binary64", {0xc000000000000000u, 0x4003}, rounding_direction::to_nearest, 0x41c00000, 0},
    // Beyond binary64's range: the binary64 rounding overflows or underflows first.
    {"2^1100", {one, 0x3fff + 1100}, rounding_direction::to_nearest, 0x7f800000, OI},
    {"2^1100, toward zero", {one, 0x3fff + 1100}, rounding_direction::toward_zero, 0x7f7fffff, OI},
    {"2^-1100", {one, 0x3fff - 1100}, rounding_direction::to_nearest, 0x00000000, UI},
    {"2^-1100, upward", {one, 0x3fff - 1100}, rounding_direction::upward, 0x00000001, UI},
};
// clang-format on

TEST(X87Result, TgammafRoundsTheBinary64ValueThatTgammaReturns) {
  for (const extended_case& c : extended_cases) {
    scripted_result = c.value;
    stand_in_calls = 0;
    observed_call got{};
    {
      tgammaf_tools::scoped_rounding in(c.direction);
      got = observe_tgammaf(0x3f800000u);
    }
    EXPECT_EQ(stand_in_calls, 1) << c.what;
    char message[96];
    std::snprintf(message, sizeof message, "got 0x%08x, want 0x%08x", got.result_bits, c.want);
    EXPECT_EQ(got.result_bits, c.want) << message << " for " << c.what;
    EXPECT_EQ(flag_names(got.flags), flag_names(c.flags)) << c.what;
  }
}

}  // namespace
}  // namespace tgammaf_tests
