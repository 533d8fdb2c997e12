// SPDX-License-Identifier: MIT
// Rounding of exact dyadic numbers to binary32 in integer arithmetic, on arb's numbers.
#include "rigorous/ball_rounding.h"

#include <algorithm>
#include <limits>

#include "binary32_rounding.h"

namespace tgammaf_verify {

using tgammaf_tools::rounding_direction;

namespace {

// Decides how an exact number, or every number of a ball, rounds to binary32, and bounds in
// binary64 ulps how far a value lies from a ball. ball_ends turns a ball into its two exact ends;
// round_ball_to_binary32 rounds both with round_exact_to_binary32 and answers only if they agree.
// The two error functions share a quantum taken at the end nearest zero. The ends are a copy, so
// set must be called again whenever the ball changes.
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

// Encodes a magnitude too large for binary32. The directed roundings reach infinity only on their
// own side: downward gives 0x7f7fffff for a positive value and 0xff800000 for a negative one.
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
  // The exponent is an integer of unlimited size, so it is compared before fmpz_get_si, whose
  // result is undefined when the value does not fit a slong. The caller must have dealt with zero,
  // infinities and NaN.
  if (fmpz_cmp_si(ARF_EXPREF(v), exponent_clamp) > 0) return exponent_clamp + 1;
  if (fmpz_cmp_si(ARF_EXPREF(v), -exponent_clamp) < 0) return -exponent_clamp;
  return fmpz_get_si(ARF_EXPREF(v));
}

// The binary64 quantum exponent at the number of the ball nearest to zero, the finest
// ulp of any number of the (zero-free) ball.
slong binary64_quantum_exponent(const ball_ends& ends) {
  // In a negative ball the high end is the one nearest zero.
  arf_srcptr smallest = arf_sgn(ends.high()) < 0 ? ends.high() : ends.low();
  if (fmpz_cmp_si(ARF_EXPREF(smallest), -1074) < 0) return -1074;
  // The leading bit sits at e - 1 and the ulp 52 places below it: 1.0 has e = 1 and gives -52.
  return std::max<slong>(fmpz_get_si(ARF_EXPREF(smallest)) - 1 - 52, -1074);
}

bool is_finite_binary64(double y) { return (tgammaf_tools::bits_of(y) & 0x7ff0000000000000u) != 0x7ff0000000000000u; }

}  // namespace

// Splits |v| into n quanta of 2^q and a remainder, picks n or n + 1 for each direction, and
// encodes the choice. For v = 1 + 2^-24, e is 1, q is -23, n is 2^23 and the remainder is 1/2:
// nearest keeps the even n and gives 0x3f800000, while upward gives 0x3f800001.
binary32_roundings round_exact_to_binary32(const arf_t v) {
  binary32_roundings rounded{};
  // NaN, zero and the infinities are answered first, because they have no ordinary exponent for
  // the scaling below to work with.
  if (arf_is_nan(v) || arf_is_zero(v)) {
    rounded.fill(arf_is_nan(v) ? nan32 : 0u);
    return rounded;
  }
  const bool negative = arf_sgn(v) < 0;
  const std::uint32_t sign = negative ? sign32 : 0u;
  if (arf_is_inf(v)) {
    rounded.fill(sign | inf32);
    return rounded;
  }

  const slong e = exponent_of(v);
  arf_t scaled;
  arf_init(scaled);
  if (e == exponent_clamp + 1 || e == -exponent_clamp) {
    arf_set_si_2exp_si(scaled, 1, e - 1);
  } else {
    arf_abs(scaled, v);
  }
  // |v| / 2^q = n + f with 0 <= f < 1, read off 2 |v| / 2^q: its floor is 2n + [f >= 1/2],
  // and it is an integer exactly when f is 0 or 1/2.
  const slong q = std::max(e - significand_bits, min_quantum_exponent);
  arf_mul_2exp_si(scaled, scaled, 1 - q);
  fmpz_t twice;
  fmpz_init(twice);
  arf_get_fmpz(twice, scaled, ARF_RND_FLOOR);
  const auto doubled = static_cast<std::uint32_t>(fmpz_get_ui(twice));  // below 2^25
  const bool whole = arf_is_int(scaled) != 0;
  fmpz_clear(twice);
  arf_clear(scaled);

  // The low bit of `doubled` and `whole` together place the remainder: 1/4 gives bit 0 and not
  // whole, 1/2 gives bit 1 and whole, 3/4 gives bit 1 and not whole.
  const std::uint32_t n = doubled >> 1;
  const bool upper_half = (doubled & 1u) != 0;
  const bool exact = !upper_half && whole;
  const bool above_half = upper_half && !whole;
  const bool at_half = upper_half && whole;
  const std::uint32_t toward_zero = n;
  const std::uint32_t away = n + (exact ? 0u : 1u);
  // A tie goes to the even neighbour: 4 1/2 quanta become 4, and 5 1/2 become 6.
  const std::uint32_t nearest = n + ((above_half || (at_half && (n & 1u) != 0)) ? 1u : 0u);
  auto encode = [&](std::uint32_t magnitude, rounding_direction d) {
    slong quantum = q;
    if (magnitude == (1u << significand_bits)) {  // rounded up into the next binade
      magnitude >>= 1;
      ++quantum;
    }
    if (magnitude < (1u << (significand_bits - 1))) return sign | magnitude;  // subnormal or zero; q = -149
    // The significand's top bit is worth 2^(quantum + 23), so 2^23 quanta of 2^-23 give the biased
    // exponent 127, that of 1.0. The largest finite binade gives 254; a carry out of it gives 255
    // and is handled as overflow.
    const slong biased = quantum + (significand_bits - 1) + 127;
    if (biased >= 255) return overflowed(d, negative);
    return sign | (static_cast<std::uint32_t>(biased) << 23) | (magnitude & 0x7fffffu);
  };
  rounded[direction_index(rounding_direction::to_nearest)] = encode(nearest, rounding_direction::to_nearest);
  rounded[direction_index(rounding_direction::toward_zero)] = encode(toward_zero, rounding_direction::toward_zero);
  // toward_zero and away are magnitudes, so for a negative v upward takes the smaller one and
  // downward the larger.
  rounded[direction_index(rounding_direction::upward)] =
      encode(negative ? toward_zero : away, rounding_direction::upward);
  rounded[direction_index(rounding_direction::downward)] =
      encode(negative ? away : toward_zero, rounding_direction::downward);
  return rounded;
}

std::uint32_t round_exact_to_binary32(const arf_t v, rounding_direction direction) {
  return round_exact_to_binary32(v)[direction_index(direction)];
}

// arf_init leaves both ends at zero and finite_ starts false, so the functions below give no
// answer for an object that was never set.
ball_ends::ball_ends() {
  arf_init(low_);
  arf_init(high_);
}

ball_ends::~ball_ends() {
  arf_clear(low_);
  arf_clear(high_);
}

// Each end first holds the radius and is then overwritten with midpoint minus or plus it.
// ARF_PREC_EXACT keeps every bit, so the rounding mode has no effect; an end rounded inward could
// make an undecided ball look decided. The ends mean something only while finite() is true.
void ball_ends::set(const arb_t ball) {
  finite_ = arb_is_finite(ball) != 0;
  arf_set_mag(low_, arb_radref(ball));
  arf_sub(low_, arb_midref(ball), low_, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_set_mag(high_, arb_radref(ball));
  arf_add(high_, arb_midref(ball), high_, ARF_PREC_EXACT, ARF_RND_DOWN);
}

std::optional<binary32_roundings> round_ball_to_binary32(const ball_ends& ball) {
  if (!ball.finite()) return std::nullopt;
  const binary32_roundings low = round_exact_to_binary32(ball.low());
  const binary32_roundings high = round_exact_to_binary32(ball.high());
  // The sign bit takes part in the comparison: tiny ends on both sides of zero give 0x80000000 and
  // 0x00000000 toward zero, so the ball stays undecided.
  if (low != high) return std::nullopt;
  return low;
}

// Can decide a ball that the four-way form refuses: one that straddles only a midpoint still
// rounds alike toward zero, upward and downward.
std::optional<std::uint32_t> round_ball_to_binary32(const ball_ends& ball, rounding_direction direction) {
  if (!ball.finite()) return std::nullopt;
  const std::uint32_t low = round_exact_to_binary32(ball.low(), direction);
  const std::uint32_t high = round_exact_to_binary32(ball.high(), direction);
  if (low != high) return std::nullopt;
  return low;
}

// Takes the distance from y to the farther end, since |y - g| is largest at an end, and divides it
// by the smallest ulp in the ball. Both choices can only enlarge the quotient, so it holds for
// every g between the ends.
double binary64_ulp_error_bound(const ball_ends& ends, double y) {
  // The signs compared are -1, 0 or 1, so a ball that merely touches zero with one end is refused
  // as well.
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
  // Scaling by a power of two is exact: a distance of 3 * 2^-54 with a quantum of -52 becomes
  // 0.75. The conversion to double then rounds away from zero, which keeps it an upper bound.
  arf_mul_2exp_si(to_low, farthest, -quantum);
  const double bound = arf_get_d(to_low, ARF_RND_UP);
  arf_clear(yv);
  arf_clear(to_low);
  arf_clear(to_high);
  return bound;
}

// For a ball around 1.5 the quantum exponent is -52, so the radius may be 2^-60 at most. A ball
// that has no measure is reported as not tight.
bool tight_for_binary64_error(const arb_t ball, const ball_ends& ends) {
  if (!ends.finite() || arf_sgn(ends.low()) != arf_sgn(ends.high()) || arf_is_zero(ends.low())) return false;
  return mag_cmp_2exp_si(arb_radref(ball), binary64_quantum_exponent(ends) - 8) <= 0;
}

}  // namespace tgammaf_verify
