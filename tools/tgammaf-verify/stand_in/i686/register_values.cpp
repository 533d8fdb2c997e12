// SPDX-License-Identifier: MIT
// x87 values of 64 significand bits near binary32 boundaries: just off a midpoint or a
// binary32 value by 2^-60 relative, which binary64 cannot hold, and on a binary64 tie.
// Stored as binary64 in the caller's direction (what the C interface says tgamma returns)
// they round onto the boundary or off it; rounded straight to binary32 they would not.
// Every one lies well inside binary64's normal range, so that storing it can raise
// inexact only.
#include <cstdio>
#include <cstring>

#include "fp_flags.h"
#include "rounding_direction.h"
#include "stand_in/register_values.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::rounding_direction;

// The 64-bit significand (leading bit explicit) rounded to binary64's 53 bits.
tgammaf_tools::binary64_result stored_as_binary64(bool negative, int exponent, std::uint64_t significand,
                                                  rounding_direction direction) {
  const std::uint64_t dropped = significand & 0x7ffu;
  std::uint64_t kept = significand >> 11;
  bool up = false;
  switch (direction) {
    case rounding_direction::to_nearest: up = dropped > 0x400u || (dropped == 0x400u && (kept & 1u) != 0); break;
    case rounding_direction::toward_zero: break;
    case rounding_direction::upward: up = dropped != 0 && !negative; break;
    case rounding_direction::downward: up = dropped != 0 && negative; break;
  }
  if (up) ++kept;
  if (kept == (std::uint64_t{1} << 53)) {
    kept >>= 1;
    ++exponent;
  }
  const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0u) |
                             (static_cast<std::uint64_t>(exponent + 1023) << 52) | (kept & 0x000fffffffffffffu);
  return {bits, dropped != 0 ? unsigned{tgammaf_tools::flag_inexact} : 0u};
}

register_value make_value(bool negative, int exponent, std::uint64_t significand) {
  register_value v;
  const auto sign_exponent =
      static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | static_cast<unsigned>(exponent + 16383));
  std::memcpy(v.image.data(), &significand, sizeof significand);
  std::memcpy(v.image.data() + 8, &sign_exponent, sizeof sign_exponent);
  char text[48];
  std::snprintf(text, sizeof text, "x87 0x%04x:%016llx", static_cast<unsigned>(sign_exponent),
                static_cast<unsigned long long>(significand));
  v.text = text;
  for (rounding_direction d : tgammaf_tools::all_rounding_directions) {
    v.as_binary64[tgammaf_tools::direction_index(d)] = stored_as_binary64(negative, exponent, significand, d);
  }
  return v;
}

std::vector<register_value> make_values() {
  constexpr std::uint64_t leading = std::uint64_t{1} << 63;
  constexpr std::uint64_t half_binary32_ulp = std::uint64_t{1} << 39;  // 2^-24 relative
  constexpr std::uint64_t half_binary64_ulp = std::uint64_t{1} << 10;  // 2^-53 relative
  constexpr std::uint64_t beyond_binary64 = std::uint64_t{1} << 3;     // 2^-60 relative
  std::vector<register_value> values;
  for (int exponent = -126; exponent <= 127; exponent += 9) {
    // Odd, even, and the largest binary32 significand, whose upper midpoint rounds into
    // the next binade.
    for (std::uint64_t fraction : {0x000001u, 0x000002u, 0x7fffffu}) {
      const std::uint64_t binary32_value = leading | (fraction << 40);
      const std::uint64_t midpoint = binary32_value | half_binary32_ulp;
      for (std::uint64_t significand :
           {midpoint + beyond_binary64, midpoint - beyond_binary64, binary32_value + beyond_binary64,
            binary32_value - beyond_binary64, binary32_value + half_binary64_ulp}) {
        for (bool negative : {false, true}) values.push_back(make_value(negative, exponent, significand));
      }
    }
  }
  return values;
}

}  // namespace

const std::vector<register_value>& register_values() {
  static const std::vector<register_value> values = make_values();
  return values;
}

}  // namespace tgammaf_verify
