// 64-bit big-endian PowerPC, measured under qemu-ppc64 7.2: lfs re-encodes, frsp quiets.
#include <gtest/gtest.h>

#include "platform_float_traits_checks.h"

namespace tgammaf_tests {
namespace {

// A single is held in double format: loading it re-encodes a NaN, signalling or not.
constexpr widening_fact reencoding_widenings[nan_count_binary32] = {
    {0x7fc00000, 0x7ff8000000000000, 0}, {0x7fd23456, 0x7ffa468ac0000000, 0}, {0xffc00001, 0xfff8000020000000, 0},
    {0x7f800001, 0x7ff0000020000000, 0}, {0xff900000, 0xfff2000000000000, 0}, {0x7fbfffff, 0x7ff7ffffe0000000, 0},
    {0x7fa00000, 0x7ff4000000000000, 0},
};

TEST(PlatformFloatTraits, TininessIsDetectedBeforeRounding) { check_tininess(tgammaf_tools::tininess::before_rounding); }

TEST(PlatformFloatTraits, WideningReencodesNarrowingQuiets) {
  check_widenings(reencoding_widenings);
  check_narrowings(quieting_narrowings);
}

}  // namespace
}  // namespace tgammaf_tests
