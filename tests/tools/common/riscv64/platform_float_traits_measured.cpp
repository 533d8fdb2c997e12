// SPDX-License-Identifier: MIT
// 64-bit RISC-V, measured under qemu-riscv64 7.2: fcvt.d.s and fcvt.s.d.
#include "platform_float_traits_checks.h"

namespace tgammaf_tests {
namespace {

// Every NaN result is the canonical NaN: sign and payload are dropped.
constexpr widening_fact canonical_widenings[nan_count_binary32] = {
    {0x7fc00000, 0x7ff8000000000000, 0}, {0x7fd23456, 0x7ff8000000000000, 0}, {0xffc00001, 0x7ff8000000000000, 0},
    {0x7f800001, 0x7ff8000000000000, V}, {0xff900000, 0x7ff8000000000000, V}, {0x7fbfffff, 0x7ff8000000000000, V},
    {0x7fa00000, 0x7ff8000000000000, V},
};
constexpr narrowing_fact canonical_narrowings[nan_count_binary64] = {
    {0x7ff8000000000000, 0x7fc00000, 0}, {0xfff8000123456789, 0x7fc00000, 0}, {0x7ff0000000000001, 0x7fc00000, V},
    {0x7ff4000000000000, 0x7fc00000, V}, {0x7ff7ffffffffffff, 0x7fc00000, V}, {0xfff0000020000000, 0x7fc00000, V},
};

}  // namespace

const measured_float_traits measured_on_this_processor = {tgammaf_tools::tininess::after_rounding,
                                                          "every NaN becomes the canonical NaN", canonical_widenings,
                                                          canonical_narrowings};

}  // namespace tgammaf_tests
