// SPDX-License-Identifier: MIT
// Bit patterns as the reports print them: every class of binary32 value, both signs.
#include "hexfloat.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tgammaf_tests {
namespace {

TEST(Hexfloat, WritesEachClassOfValueExactly) {
  const struct {
    std::uint32_t bits;
    const char* text;
  } cases[] = {
      {0x41c00000u, "0x1.8p+4"},         // 24
      {0xc4c4cef0u, "-0x1.899dep+10"},   // a negative normal
      {0x3f800001u, "0x1.000002p+0"},    // the last bit of the significand is kept
      {0x7f7fffffu, "0x1.fffffep+127"},  // the largest finite
      {0x00800000u, "0x1p-126"},         // the smallest normal
      {0x00000001u, "0x1p-149"},         // the smallest subnormal, normalised
      {0x80400000u, "-0x1p-127"},        // a negative subnormal
      {0x00000000u, "0x0p+0"},
      {0x80000000u, "-0x0p+0"},  // the sign of zero is kept
      {0x7f800000u, "inf"},
      {0xff800000u, "-inf"},
      {0x7fc00000u, "nan"},
      {0x7f800001u, "nan"},  // signalling: the bits beside it tell
      {0xffffffffu, "-nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(tgammaf_tools::hexfloat(c.bits), c.text) << std::hex << c.bits;
}

}  // namespace
}  // namespace tgammaf_tests
