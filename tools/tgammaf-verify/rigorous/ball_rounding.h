// SPDX-License-Identifier: MIT
// Binary32 roundings of exact dyadic numbers and of balls, and error bounds from a ball.
#pragma once

#include <arb.h>

#include <array>
#include <cstdint>
#include <optional>

#include "rounding_direction.h"

namespace tgammaf_verify {

// The IEEE 754 binary32 rounding of the exact value v in `direction`: subnormals at
// 2^-149, overflow to the infinity or the largest finite value as the direction says.
// Zero gives +0; NaN the quiet NaN 0x7fc00000.
std::uint32_t round_exact_to_binary32(const arf_t v, tgammaf_tools::rounding_direction direction);

// The same in all four directions at once, indexed by rounding_direction.
using binary32_roundings = std::array<std::uint32_t, 4>;
binary32_roundings round_exact_to_binary32(const arf_t v);

// The two ends of a ball, exactly, for the functions below.
class ball_ends {
 public:
  ball_ends();
  explicit ball_ends(const arb_t ball) : ball_ends() { set(ball); }
  ~ball_ends();
  ball_ends(const ball_ends&) = delete;
  ball_ends& operator=(const ball_ends&) = delete;

  void set(const arb_t ball);
  bool finite() const { return finite_; }
  arf_srcptr low() const { return low_; }
  arf_srcptr high() const { return high_; }

 private:
  arf_t low_, high_;
  bool finite_ = false;
};

// The rounding every number in the ball has in `direction`, or nothing when the ball holds
// numbers that round differently (it straddles a midpoint to nearest, a binary32 value in a
// directed rounding, or zero) or is not finite. Rounding is monotonic, so the two ends of the
// ball agreeing decides every number between them.
std::optional<std::uint32_t> round_ball_to_binary32(const ball_ends& ball, tgammaf_tools::rounding_direction direction);

// The same in all four directions at once: nothing unless every direction is decided.
std::optional<binary32_roundings> round_ball_to_binary32(const ball_ends& ball);

// An upper bound of |y - g| / ulp(g) over every g in the ball, in binary64 ulps: ulp(g) is
// 2^(floor(log2 |g|) - 52), never below 2^-1074. +inf when y is not finite. Negative when
// the measure is not defined for some g of the ball: the ball holds zero, is not finite,
// or reaches 2^1024.
double binary64_ulp_error_bound(const ball_ends& ends, double y);

// Whether the ball's radius is at most 2^-8 binary64 ulps of its smallest number, so that
// the bound above exceeds the true error by no more than that.
bool tight_for_binary64_error(const arb_t ball, const ball_ends& ends);

}  // namespace tgammaf_verify
