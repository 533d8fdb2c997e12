// SPDX-License-Identifier: MIT
// The start-up environment check both tools make: a departure the portable check and the
// processor's register check both see is named once, first; a raised flag is named alone.
#include "startup_environment.h"

#include <fenv.h>
#include <gtest/gtest.h>

#include <string>

#include "rounding_direction.h"

namespace {

using tgammaf_tools::departure_from_default_environment;

constexpr const char* rounding_words = "the rounding direction is not to nearest";

TEST(StartupEnvironment, DefaultEnvironmentDepartsInNothing) {
  // The harness checked the control register at entry; the flags are this test's own.
  feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(departure_from_default_environment(), "");
}

TEST(StartupEnvironment, RaisedFlagIsNamedAlone) {
  feclearexcept(FE_ALL_EXCEPT);
  feraiseexcept(FE_INEXACT);
  const std::string departure = departure_from_default_environment();
  feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(departure, "flags already raised: inexact");
}

TEST(StartupEnvironment, RoundingDirectionIsNamedOnceAndFirst) {
  feclearexcept(FE_ALL_EXCEPT);
  std::string departure;
  {
    tgammaf_tools::scoped_rounding upward(tgammaf_tools::rounding_direction::upward);
    departure = departure_from_default_environment();
  }
  EXPECT_EQ(departure.rfind(rounding_words, 0), 0u) << departure;
  EXPECT_EQ(departure.find(rounding_words, 1), std::string::npos) << departure;
}

}  // namespace
