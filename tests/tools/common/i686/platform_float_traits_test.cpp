// 32-bit x86 (x87), measured natively: flds and fstps/fstpl.
#include <gtest/gtest.h>

#include "platform_float_traits_checks.h"

namespace tgammaf_tests {
namespace {

TEST(PlatformFloatTraits, TininessIsDetectedAfterRounding) { check_tininess(tgammaf_tools::tininess::after_rounding); }

TEST(PlatformFloatTraits, NansKeepSignAndPayloadAndComeOutQuiet) {
  check_widenings(quieting_widenings);
  check_narrowings(quieting_narrowings);
}

}  // namespace
}  // namespace tgammaf_tests
