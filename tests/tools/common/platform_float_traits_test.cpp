// SPDX-License-Identifier: MIT
// What the processor does with tininess and NaNs, against its hardware and its traits:
// the same checks on every processor, of the facts measured on it.
#include <gtest/gtest.h>

#include "platform_float_traits_checks.h"

namespace tgammaf_tests {
namespace {

const measured_float_traits& measured = measured_on_this_processor;

TEST(PlatformFloatTraits, TininessIsDetectedAsMeasured) { check_tininess(measured.tininess); }

TEST(PlatformFloatTraits, NanConversionsAreAsMeasured) {
  SCOPED_TRACE(measured.nan_rule);
  check_widenings(measured.widenings);
  check_narrowings(measured.narrowings);
}

}  // namespace
}  // namespace tgammaf_tests
