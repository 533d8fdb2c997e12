// SPDX-License-Identifier: MIT
// binary64 -> binary32 conversions whose IEEE 754 results are worked out by hand.
#pragma once

#include <array>
#include <cstdint>

#include "binary32_rounding.h"
#include "fp_flags.h"

namespace tgammaf_tests {

using tgammaf_tools::flag_inexact;
using tgammaf_tools::flag_invalid;
using tgammaf_tools::flag_overflow;
using tgammaf_tools::flag_underflow;

// Holds a compile-time table that pairs binary64 bit patterns with the binary32 bits and exception
// flags their conversion must give in four rounding directions. Flags are stored twice, since
// processors differ in when they decide that a result is tiny, and expected_flags picks the set
// for a given rule. The result bits are the same under both rules.
constexpr unsigned I = flag_inexact;
// Underflow is expected only together with inexact: 2^-149 and the largest subnormal convert
// exactly and so carry no flag, though both are below the normal range.
constexpr unsigned UI = flag_underflow | flag_inexact;
// Overflow is judged on the value rounded as if the exponent had no limit. Toward zero, the
// largest finite value plus half an ulp truncates to max32 and is merely inexact, while 2^128 also
// gives max32 but with overflow.
constexpr unsigned OI = flag_overflow | flag_inexact;
// Raised for the signalling NaN alone; quiet NaNs convert without a flag.
constexpr unsigned V = flag_invalid;

struct expected_rounding {
  std::uint32_t bits;
  unsigned flags;                          // where tininess is detected after rounding (x86)
  // Differs from flags just below 2^-126. With 24 bits and no exponent limit the spacing there is
  // 2^-150, so 2^-126 - 2^-152 rounds to nearest as 2^-126 and is not tiny afterwards: inexact
  // alone, against underflow too if judged before. 2^-126 - 2^-150 is itself a multiple of that
  // spacing, stays tiny, and underflows under both rules.
  unsigned flags_if_tiny_before_rounding;  // the same, where it is detected before (PowerPC)
};

// Expected results in the order nearest, zero, up, down.
struct conversion_case {
  const char* what;
  // Raw bits rather than a double, so that NaN payloads, the signalling bit and the sign of zero
  // are stated exactly and no compiler arithmetic touches them.
  std::uint64_t binary64;
  // The position is the direction, so an entry out of order would be checked against the wrong
  // one. Negative inputs swap the roles of up and down: -1e40 gives the largest finite magnitude
  // upwards and -inf downwards.
  expected_rounding by_direction[4];
};

// For results whose flags do not depend on the tininess rule; the entries that do depend on it are
// written out with three fields.
constexpr expected_rounding same(std::uint32_t bits, unsigned flags) { return {bits, flags, flags}; }

// (2 - 2^-23) * 2^127. One step up in bit pattern is inf32, which is why rounding upwards past it
// gives infinity.
constexpr std::uint32_t max32 = 0x7f7fffffu;
constexpr std::uint32_t inf32 = 0x7f800000u;
// Quiet bit set, no sign or payload. The signalling NaN ends here because its low payload bit is
// shifted out and the quiet bit is set. Narrowing keeps the top 23 fraction bits, so
// 0xfff8000123456789 becomes 0xffc00009 instead.
constexpr std::uint32_t nan32 = 0x7fc00000u;

// A table, one case a line.
// clang-format off
constexpr conversion_case conversion_cases[] = {
    // Exact values.
    {"1", 0x3ff0000000000000, {same(0x3f800000, 0), same(0x3f800000, 0), same(0x3f800000, 0), same(0x3f800000, 0)}},
    {"24", 0x4038000000000000, {same(0x41c00000, 0), same(0x41c00000, 0), same(0x41c00000, 0), same(0x41c00000, 0)}},
    {"-0x1.fffffep+127", 0xc7efffffe0000000, {same(0xff7fffff, 0), same(0xff7fffff, 0), same(0xff7fffff, 0), same(0xff7fffff, 0)}},
    {"+0", 0x0000000000000000, {same(0x00000000, 0), same(0x00000000, 0), same(0x00000000, 0), same(0x00000000, 0)}},
    {"-0", 0x8000000000000000, {same(0x80000000, 0), same(0x80000000, 0), same(0x80000000, 0), same(0x80000000, 0)}},
    {"+inf", 0x7ff0000000000000, {same(inf32, 0), same(inf32, 0), same(inf32, 0), same(inf32, 0)}},
    {"-inf", 0xfff0000000000000, {same(0xff800000, 0), same(0xff800000, 0), same(0xff800000, 0), same(0xff800000, 0)}},
    // NaNs by the IEEE 754-2008 rule of x86, Arm, s390x and PowerPC; the tests take each
    // processor's own rule (platform_narrowed_nan), which RISC-V and MIPS do not share.
    {"quiet NaN", 0x7ff8000000000000, {same(nan32, 0), same(nan32, 0), same(nan32, 0), same(nan32, 0)}},
    {"negative quiet NaN with payload", 0xfff8000123456789, {same(0xffc00009, 0), same(0xffc00009, 0), same(0xffc00009, 0), same(0xffc00009, 0)}},
    {"signalling NaN", 0x7ff0000000000001, {same(nan32, V), same(nan32, V), same(nan32, V), same(nan32, V)}},
    // Ties and their neighbours: 1 + 2^-24 lies halfway between 1 and 1 + 2^-23.
    {"1 + 2^-24, tie to even below", 0x3ff0000010000000, {same(0x3f800000, I), same(0x3f800000, I), same(0x3f800001, I), same(0x3f800000, I)}},
    {"1 + 3*2^-24, tie to even above", 0x3ff0000030000000, {same(0x3f800002, I), same(0x3f800001, I), same(0x3f800002, I), same(0x3f800001, I)}},
    {"just above a tie", 0x3ff0000010000001, {same(0x3f800001, I), same(0x3f800000, I), same(0x3f800001, I), same(0x3f800000, I)}},
    {"just below a tie", 0x3ff000000fffffff, {same(0x3f800000, I), same(0x3f800000, I), same(0x3f800001, I), same(0x3f800000, I)}},
    {"-(1 + 2^-24)", 0xbff0000010000000, {same(0xbf800000, I), same(0xbf800000, I), same(0xbf800000, I), same(0xbf800001, I)}},
    {"binary64 next to sqrt(pi)", 0x3ffc5bf891b4ef6b, {same(0x3fe2dfc5, I), same(0x3fe2dfc4, I), same(0x3fe2dfc5, I), same(0x3fe2dfc4, I)}},
    // The overflow threshold: the largest finite binary32 plus half an ulp is a tie.
    {"largest finite + 2^-52 ulp", 0x47efffffe0000001, {same(max32, I), same(max32, I), same(inf32, OI), same(max32, I)}},
    {"largest finite + half ulp - tiny", 0x47efffffefffffff, {same(max32, I), same(max32, I), same(inf32, OI), same(max32, I)}},
    {"largest finite + half ulp", 0x47effffff0000000, {same(inf32, OI), same(max32, I), same(inf32, OI), same(max32, I)}},
    {"2^128", 0x47f0000000000000, {same(inf32, OI), same(max32, OI), same(inf32, OI), same(max32, OI)}},
    {"1e40, about Gamma(36)", 0x483d6329f1c35ca5, {same(inf32, OI), same(max32, OI), same(inf32, OI), same(max32, OI)}},
    {"-1e40", 0xc83d6329f1c35ca5, {same(0xff800000, OI), same(0xff7fffff, OI), same(0xff7fffff, OI), same(0xff800000, OI)}},
    {"largest binary64", 0x7fefffffffffffff, {same(inf32, OI), same(max32, OI), same(inf32, OI), same(max32, OI)}},
    // The normal boundary and the subnormal spacing of 2^-149.
    {"2^-126", 0x3810000000000000, {same(0x00800000, 0), same(0x00800000, 0), same(0x00800000, 0), same(0x00800000, 0)}},
    {"2^-149", 0x36a0000000000000, {same(0x00000001, 0), same(0x00000001, 0), same(0x00000001, 0), same(0x00000001, 0)}},
    {"largest subnormal", 0x380fffffc0000000, {same(0x007fffff, 0), same(0x007fffff, 0), same(0x007fffff, 0), same(0x007fffff, 0)}},
    {"2^-126 - 2^-150, tie below the normal range", 0x380fffffe0000000, {same(0x00800000, UI), same(0x007fffff, UI), same(0x00800000, UI), same(0x007fffff, UI)}},
    {"2^-126 - 2^-152, not tiny after rounding", 0x380ffffff8000000, {{0x00800000, I, UI}, same(0x007fffff, UI), {0x00800000, I, UI}, same(0x007fffff, UI)}},
    {"2^-126 - 2^-1000, not tiny after rounding", 0x380fffffffffffff, {{0x00800000, I, UI}, same(0x007fffff, UI), {0x00800000, I, UI}, same(0x007fffff, UI)}},
    {"-(2^-126 - 2^-152)", 0xb80ffffff8000000, {{0x80800000, I, UI}, same(0x807fffff, UI), same(0x807fffff, UI), {0x80800000, I, UI}}},
    {"3 * 2^-150, tie to even above", 0x36a8000000000000, {same(0x00000002, UI), same(0x00000001, UI), same(0x00000002, UI), same(0x00000001, UI)}},
    {"5 * 2^-150, tie to even below", 0x36b4000000000000, {same(0x00000002, UI), same(0x00000002, UI), same(0x00000003, UI), same(0x00000002, UI)}},
    {"-3 * 2^-150", 0xb6a8000000000000, {same(0x80000002, UI), same(0x80000001, UI), same(0x80000001, UI), same(0x80000002, UI)}},
    {"2^-150, tie to zero", 0x3690000000000000, {same(0x00000000, UI), same(0x00000000, UI), same(0x00000001, UI), same(0x00000000, UI)}},
    {"just above 2^-150", 0x3690000000000001, {same(0x00000001, UI), same(0x00000000, UI), same(0x00000001, UI), same(0x00000000, UI)}},
    {"2^-1074", 0x0000000000000001, {same(0x00000000, UI), same(0x00000000, UI), same(0x00000001, UI), same(0x00000000, UI)}},
    {"-2^-1074", 0x8000000000000001, {same(0x80000000, UI), same(0x80000000, UI), same(0x80000000, UI), same(0x80000001, UI)}},
};
// clang-format on

constexpr unsigned expected_flags(const expected_rounding& e, tgammaf_tools::tininess rule) {
  // For 2^-126 - 2^-152 to nearest this gives inexact under after_rounding, and underflow with
  // inexact under the other rule.
  return rule == tgammaf_tools::tininess::after_rounding ? e.flags : e.flags_if_tiny_before_rounding;
}

}  // namespace tgammaf_tests
