// SPDX-License-Identifier: MIT
// 64-bit MIPS, legacy NaNs, measured under qemu-mips64el 7.2 -cpu MIPS64R2-generic:
// cvt.d.s and cvt.s.d.
#include "platform_float_traits_checks.h"

namespace tgammaf_tests {
namespace {

// The legacy encoding: the leading fraction bit set marks a signalling NaN, so the
// IEEE 754-2008 quiet NaNs of the table are signalling here and the other way round.
// Every NaN result is the default NaN, all fraction bits but the leading one set.
constexpr widening_fact legacy_default_widenings[nan_count_binary32] = {
    {0x7fc00000, 0x7ff7ffffffffffff, V}, {0x7fd23456, 0x7ff7ffffffffffff, V}, {0xffc00001, 0x7ff7ffffffffffff, V},
    {0x7f800001, 0x7ff7ffffffffffff, 0}, {0xff900000, 0x7ff7ffffffffffff, 0}, {0x7fbfffff, 0x7ff7ffffffffffff, 0},
    {0x7fa00000, 0x7ff7ffffffffffff, 0},
};
constexpr narrowing_fact legacy_default_narrowings[nan_count_binary64] = {
    {0x7ff8000000000000, 0x7fbfffff, V}, {0xfff8000123456789, 0x7fbfffff, V}, {0x7ff0000000000001, 0x7fbfffff, 0},
    {0x7ff4000000000000, 0x7fbfffff, 0}, {0x7ff7ffffffffffff, 0x7fbfffff, 0}, {0xfff0000020000000, 0x7fbfffff, 0},
};

}  // namespace

const measured_float_traits measured_on_this_processor = {tgammaf_tools::tininess::after_rounding,
                                                          "every NaN becomes the legacy default NaN",
                                                          legacy_default_widenings, legacy_default_narrowings};

}  // namespace tgammaf_tests
