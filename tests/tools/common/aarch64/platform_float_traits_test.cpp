// AArch64, measured under qemu-aarch64 7.2: fcvt, default-NaN mode off.
#include <gtest/gtest.h>

#include "platform_float_traits_checks.h"

namespace tgammaf_tests {
namespace {

TEST(PlatformFloatTraits, TininessIsDetectedBeforeRounding) { check_tininess(tgammaf_tools::tininess::before_rounding); }

TEST(PlatformFloatTraits, NansKeepSignAndPayloadAndComeOutQuiet) {
  check_widenings(quieting_widenings);
  check_narrowings(quieting_narrowings);
}

}  // namespace
}  // namespace tgammaf_tests
