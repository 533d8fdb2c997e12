// SPDX-License-Identifier: MIT
// Checks of a processor's float traits: each measured fact, stated in hex, must be what
// the hardware does now and what the traits (which the tools and tests rely on) say.
#pragma once

#include <cstddef>
#include <cstdint>

#include "binary32_rounding.h"
#include "fp_flags.h"

namespace tgammaf_tests {

struct widening_fact {
  std::uint32_t binary32;
  std::uint64_t binary64;
  unsigned flags;
};

struct narrowing_fact {
  std::uint64_t binary64;
  std::uint32_t binary32;
  unsigned flags;
};

// The NaNs every processor's table covers, in this order.
constexpr std::uint32_t binary32_nans[] = {0x7fc00000, 0x7fd23456, 0xffc00001, 0x7f800001,
                                           0xff900000, 0x7fbfffff, 0x7fa00000};
constexpr std::uint64_t binary64_nans[] = {0x7ff8000000000000, 0xfff8000123456789, 0x7ff0000000000001,
                                           0x7ff4000000000000, 0x7ff7ffffffffffff, 0xfff0000020000000};
constexpr std::size_t nan_count_binary32 = sizeof binary32_nans / sizeof binary32_nans[0];
constexpr std::size_t nan_count_binary64 = sizeof binary64_nans / sizeof binary64_nans[0];

// Each check adds a GoogleTest failure per fact that the hardware or the traits contradict.
void check_tininess(tgammaf_tools::tininess measured);
void check_widenings(const widening_fact (&facts)[nan_count_binary32]);
void check_narrowings(const narrowing_fact (&facts)[nan_count_binary64]);

// IEEE 754-2008 rule, where a NaN keeps its sign and payload and comes out quiet and a
// signalling one raises invalid: x86-64, x87, AArch64, 32-bit Arm, s390x.
constexpr unsigned V = tgammaf_tools::flag_invalid;
constexpr narrowing_fact quieting_narrowings[nan_count_binary64] = {
    {0x7ff8000000000000, 0x7fc00000, 0}, {0xfff8000123456789, 0xffc00009, 0}, {0x7ff0000000000001, 0x7fc00000, V},
    {0x7ff4000000000000, 0x7fe00000, V}, {0x7ff7ffffffffffff, 0x7fffffff, V}, {0xfff0000020000000, 0xffc00001, V},
};
constexpr widening_fact quieting_widenings[nan_count_binary32] = {
    {0x7fc00000, 0x7ff8000000000000, 0}, {0x7fd23456, 0x7ffa468ac0000000, 0}, {0xffc00001, 0xfff8000020000000, 0},
    {0x7f800001, 0x7ff8000020000000, V}, {0xff900000, 0xfffa000000000000, V}, {0x7fbfffff, 0x7fffffffe0000000, V},
    {0x7fa00000, 0x7ffc000000000000, V},
};

// PowerPC (32-bit and both 64-bit byte orders): a single is held in double format, so
// loading it re-encodes a NaN, signalling or not; narrowing quiets as above.
constexpr widening_fact reencoding_widenings[nan_count_binary32] = {
    {0x7fc00000, 0x7ff8000000000000, 0}, {0x7fd23456, 0x7ffa468ac0000000, 0}, {0xffc00001, 0xfff8000020000000, 0},
    {0x7f800001, 0x7ff0000020000000, 0}, {0xff900000, 0xfff2000000000000, 0}, {0x7fbfffff, 0x7ff7ffffe0000000, 0},
    {0x7fa00000, 0x7ff4000000000000, 0},
};

// What was measured on this processor, stated in
// tests/tools/common/<arch>/platform_float_traits_measured.cpp and checked by
// platform_float_traits_test.cpp, the same on every processor.
struct measured_float_traits {
  tgammaf_tools::tininess tininess;
  const char* nan_rule;  // in words, for a failure's message
  const widening_fact (&widenings)[nan_count_binary32];
  const narrowing_fact (&narrowings)[nan_count_binary64];
};
extern const measured_float_traits measured_on_this_processor;

}  // namespace tgammaf_tests
