// x86-64 (SSE), measured natively: cvtss2sd and cvtsd2ss.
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
