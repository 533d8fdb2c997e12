// Rounding of exact dyadic numbers to binary32 in integer arithmetic, on arb's numbers.
#include "ball_rounding.h"

#include <algorithm>
#include <limits>

#include "binary32_rounding.h"

namespace tgammaf_verify {

using tgammaf_tools::rounding_direction;

namespace {

constexpr std::uint32_t sign32 = 0x80000000u;
constexpr std::uint32_t inf32 = 0x7f800000u;
constexpr std::uint32_t max32 = 0x7f7fffffu;
constexpr std::uint32_t nan32 = 0x7fc00000u;

// Every |v| >= 2^199 overflows and every 0 < |v| < 2^-200 lies below half of 2^-149, so
// beyond these exponents v rounds as +-2^200 or +-2^-200 does, in every direction.
constexpr slong exponent_clamp = 200;

// Binary32 quanta: 24 significant bits, never finer than 2^-149.
constexpr slong significand_bits = 24;
constexpr slong min_quantum_exponent = -149;

arf_rnd_t integer_rounding(rounding_direction d) {
  switch (d) {
    case rounding_direction::to_nearest: return ARF_RND_NEAR;  // ties to even
    case rounding_direction::toward_zero: return ARF_RND_DOWN;
    case rounding_direction::upward: return ARF_RND_CEIL;
    case rounding_direction::downward: return ARF_RND_FLOOR;
  }
  return ARF_RND_NEAR;
}

std::uint32_t overflowed(rounding_direction d, bool negative) {
  bool to_infinity = true;
  switch (d) {
    case rounding_direction::to_nearest: to_infinity = true; break;
    case rounding_direction::toward_zero: to_infinity = false; break;
    case rounding_direction::upward: to_infinity = !negative; break;
    case rounding_direction::downward: to_infinity = negative; break;
  }
  return (negative ? sign32 : 0u) | (to_infinity ? inf32 : max32);
}

// arf's exponent e: 2^(e-1) <= |v| < 2^e.
slong exponent_of(const arf_t v) {
  if (fmpz_cmp_si(ARF_EXPREF(v), exponent_clamp) > 0) return exponent_clamp + 1;
  if (fmpz_cmp_si(ARF_EXPREF(v), -exponent_clamp) < 0) return -exponent_clamp;
  return fmpz_get_si(ARF_EXPREF(v));
}

// The binary64 quantum exponent at the number of the ball nearest to zero, the finest
// ulp of any number of the (zero-free) ball.
slong binary64_quantum_exponent(const ball_ends& ends) {
  arf_srcptr smallest = arf_sgn(ends.high()) < 0 ? ends.high() : ends.low();
  if (fmpz_cmp_si(ARF_EXPREF(smallest), -1074) < 0) return -1074;
  return std::max<slong>(fmpz_get_si(ARF_EXPREF(smallest)) - 1 - 52, -1074);
}

bool is_finite_binary64(double y) {
  return (tgammaf_tools::bits_of(y) & 0x7ff0000000000000u) != 0x7ff0000000000000u;
}

}  // namespace

std::uint32_t round_exact_to_binary32(const arf_t v, rounding_direction direction) {
  if (arf_is_nan(v)) return nan32;
  if (arf_is_zero(v)) return 0u;
  const bool negative = arf_sgn(v) < 0;
  const std::uint32_t sign = negative ? sign32 : 0u;
  if (arf_is_inf(v)) return sign | inf32;

  const slong e = exponent_of(v);
  arf_t scaled;
  arf_init(scaled);
  if (e == exponent_clamp + 1 || e == -exponent_clamp) {
    arf_set_si_2exp_si(scaled, negative ? -1 : 1, e - 1);
  } else {
    arf_set(scaled, v);
  }
  // v / 2^q rounded to an integer n; n 2^q is the rounding with an unbounded exponent.
  slong q = std::max(e - significand_bits, min_quantum_exponent);
  arf_mul_2exp_si(scaled, scaled, -q);
  fmpz_t n;
  fmpz_init(n);
  arf_get_fmpz(n, scaled, integer_rounding(direction));
  fmpz_abs(n, n);
  auto magnitude = static_cast<std::uint32_t>(fmpz_get_ui(n));  // at most 2^24
  fmpz_clear(n);
  arf_clear(scaled);

  if (magnitude == (1u << significand_bits)) {  // rounded up into the next binade
    magnitude >>= 1;
    ++q;
  }
  if (magnitude < (1u << (significand_bits - 1))) return sign | magnitude;  // subnormal or zero; q = -149
  const slong biased = q + (significand_bits - 1) + 127;
  if (biased >= 255) return overflowed(direction, negative);
  return sign | (static_cast<std::uint32_t>(biased) << 23) | (magnitude & 0x7fffffu);
}

ball_ends::ball_ends() {
  arf_init(low_);
  arf_init(high_);
}

ball_ends::~ball_ends() {
  arf_clear(low_);
  arf_clear(high_);
}

void ball_ends::set(const arb_t ball) {
  finite_ = arb_is_finite(ball) != 0;
  arf_set_mag(low_, arb_radref(ball));
  arf_sub(low_, arb_midref(ball), low_, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_set_mag(high_, arb_radref(ball));
  arf_add(high_, arb_midref(ball), high_, ARF_PREC_EXACT, ARF_RND_DOWN);
}

std::optional<std::uint32_t> round_ball_to_binary32(const ball_ends& ball, rounding_direction direction) {
  if (!ball.finite()) return std::nullopt;
  const std::uint32_t low = round_exact_to_binary32(ball.low(), direction);
  const std::uint32_t high = round_exact_to_binary32(ball.high(), direction);
  if (low != high) return std::nullopt;
  return low;
}

double binary64_ulp_error_bound(const ball_ends& ends, double y) {
  if (!ends.finite() || arf_sgn(ends.low()) != arf_sgn(ends.high()) || arf_is_zero(ends.low())) return -1.0;
  arf_srcptr largest = arf_sgn(ends.high()) < 0 ? ends.low() : ends.high();
  if (fmpz_cmp_si(ARF_EXPREF(largest), 1024) > 0) return -1.0;  // |g| >= 2^1024
  if (!is_finite_binary64(y)) return std::numeric_limits<double>::infinity();
  const slong quantum = binary64_quantum_exponent(ends);

  arf_t yv, to_low, to_high;
  arf_init(yv);
  arf_init(to_low);
  arf_init(to_high);
  arf_set_d(yv, y);
  arf_sub(to_low, yv, ends.low(), 64, ARF_RND_UP);  // rounded away from zero: |.| only grows
  arf_sub(to_high, yv, ends.high(), 64, ARF_RND_UP);
  arf_abs(to_low, to_low);
  arf_abs(to_high, to_high);
  arf_srcptr farthest = arf_cmp(to_low, to_high) >= 0 ? to_low : to_high;
  arf_mul_2exp_si(to_low, farthest, -quantum);
  const double bound = arf_get_d(to_low, ARF_RND_UP);
  arf_clear(yv);
  arf_clear(to_low);
  arf_clear(to_high);
  return bound;
}

bool tight_for_binary64_error(const arb_t ball, const ball_ends& ends) {
  if (!ends.finite() || arf_sgn(ends.low()) != arf_sgn(ends.high()) || arf_is_zero(ends.low())) return false;
  return mag_cmp_2exp_si(arb_radref(ball), binary64_quantum_exponent(ends) - 8) <= 0;
}

}  // namespace tgammaf_verify
