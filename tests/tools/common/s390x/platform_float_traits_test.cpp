// IBM Z, measured under qemu-s390x 7.2: ldebr and ledbr.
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
