// SPDX-License-Identifier: MIT
// The rigorous decision: exact rules, exact factorials, and arb balls of rising precision.
//
// Which inputs have Gamma(x) exactly a binary32 value or midpoint, where no ball, however
// narrow, could decide? A ball always straddles such a value, so those must be proved
// exactly. Positive integers: Gamma(n) = (n-1)!, exactly a binary32 value for n = 1..14
// (the odd part of 13! is 6081075 < 2^24; that of 14! is 42567525 > 2^24) and never a
// midpoint (14!'s odd part already exceeds 2^25); they are rounded exactly, as are all
// n up to 35. Half-integers: Gamma(n + 1/2) is a rational multiple of sqrt(pi), which is
// irrational, so never a binary32 value or midpoint (both rational). Quarter-integers:
// a rational multiple of Gamma(1/4) or of Gamma(3/4) = pi sqrt(2) / Gamma(1/4), and
// Gamma(1/4) is transcendental (Chudnovsky), so likewise. For finer dyadic x nothing is
// known in general; there the run itself is the proof: every input's ball excluded every
// boundary (an exact binary32 value or midpoint would keep every ball straddling it, and
// the input would end undecided at the largest precision, which the check reports as a
// failure).
#include "rigorous/rigorous_gamma.h"

#include <arb.h>

#include "accuracy/gamma_oracle.h"
#include "binary32_rounding.h"
#include "rigorous/ball_rounding.h"
#include "rigorous/gamma_enclosure.h"

namespace tgammaf_verify {

using tgammaf_tools::all_rounding_directions;
using tgammaf_tools::rounding_direction;

namespace {

constexpr std::uint32_t thirty_five = 0x420c0000u;
// From 172 up, Gamma(x) >= 171! > 2^1024: beyond binary64, so tgamma's error has no measure.
constexpr std::uint32_t one_hundred_seventy_two = 0x432c0000u;

bool is_positive_integer_up_to_35(std::uint32_t x_bits) {
  if (x_bits < 0x3f800000u || x_bits > thirty_five) return false;
  const int exponent = static_cast<int>(x_bits >> 23) - 127;
  return (x_bits & ((1u << (23 - exponent)) - 1u)) == 0;
}

// Where Gamma(x) is a finite nonzero number that a ball can enclose and that may lie in
// binary64's range: tgamma's error is measured there.
bool has_measurable_gamma(std::uint32_t x_bits) {
  if (tgammaf_tools::is_nan_bits(x_bits) || (x_bits & 0x7fffffffu) == 0) return false;
  if ((x_bits & 0x7fffffffu) == 0x7f800000u || is_negative_integer_or_minus_infinity(x_bits)) return false;
  return (x_bits >> 31) != 0 || x_bits < one_hundred_seventy_two;
}

std::uint32_t factorial_rounded(unsigned n, rounding_direction d) {
  fmpz_t f;
  arf_t v;
  fmpz_init(f);
  arf_init(v);
  fmpz_fac_ui(f, n);
  arf_set_fmpz(v, f);
  const std::uint32_t bits = round_exact_to_binary32(v, d);
  arf_clear(v);
  fmpz_clear(f);
  return bits;
}

}  // namespace

bool rigorous_gamma_available() { return true; }

const char* method_name(rigorous_method m) {
  switch (m) {
    case rigorous_method::exact_rule: return "exact rule";
    case rigorous_method::exact_factorial: return "exact factorial";
    case rigorous_method::enclosure: return "enclosure";
    case rigorous_method::undecided: return "undecided";
    case rigorous_method::contradiction: return "contradiction";
  }
  return "?";
}

struct rigorous_gamma::state {
  state() { arb_init(ball); }
  ~state() { arb_clear(ball); }
  state(const state&) = delete;
  state& operator=(const state&) = delete;

  void enclose(std::uint32_t x, long precision) {
    enclose_gamma(ball, x, precision);
    ends.set(ball);
    ball_precision = precision;
    has_last_bound = false;
  }

  // The four roundings of the ball, if it decides all of them.
  bool round_all(std::array<std::uint32_t, 4>& bits) const {
    const auto r = round_ball_to_binary32(ends);
    if (r) bits = *r;
    return r.has_value();
  }

  arb_t ball;
  ball_ends ends;
  long ball_precision = 0;  // 0: no ball for the current input
  std::uint32_t x_bits = 0;
  // The directions mostly see one y: its bound is kept.
  bool has_last_bound = false;
  std::uint64_t last_y_bits = 0;
  double last_bound = 0;
};

rigorous_gamma::rigorous_gamma() : state_(std::make_unique<state>()) {}
rigorous_gamma::~rigorous_gamma() = default;

rigorous_answer rigorous_gamma::decide(std::uint32_t x_bits) {
  rigorous_answer answer;
  state& s = *state_;
  s.ball_precision = 0;

  const bool by_rule = gamma_by_exact_rule(x_bits, rounding_direction::to_nearest).has_value();
  if (by_rule) {
    answer.method = rigorous_method::exact_rule;
    for (rounding_direction d : all_rounding_directions)
      answer.bits[direction_index(d)] = *gamma_by_exact_rule(x_bits, d);
  } else if (is_positive_integer_up_to_35(x_bits)) {
    answer.method = rigorous_method::exact_factorial;
    const auto n = static_cast<unsigned>(tgammaf_tools::binary32_from_bits(x_bits)) - 1u;
    for (rounding_direction d : all_rounding_directions) answer.bits[direction_index(d)] = factorial_rounded(n, d);
    fmpz_t f;
    fmpz_init(f);
    fmpz_fac_ui(f, n);
    arb_set_fmpz(s.ball, f);  // radius 0: the exact value, for tgamma's error
    fmpz_clear(f);
    s.ends.set(s.ball);
    s.ball_precision = ARF_PREC_EXACT;
    s.has_last_bound = false;
    return answer;
  }
  if (!has_measurable_gamma(x_bits)) return answer;

  // Rising precision until the rounding is decided; for an input of the rules, which needs
  // no decision, the first ball serves tgamma's error, and must agree with the rules.
  s.x_bits = x_bits;
  for (long precision = first_precision; precision <= largest_precision; precision *= 2) {
    s.enclose(x_bits, precision);
    std::array<std::uint32_t, 4> bits{};
    const bool decided = s.round_all(bits);
    if (by_rule) {
      if (decided && bits != answer.bits) answer.method = rigorous_method::contradiction;
      break;
    }
    if (decided) {
      answer.bits = bits;
      answer.method = rigorous_method::enclosure;
      answer.precision = precision;
      break;
    }
  }
  return answer;
}

double rigorous_gamma::tgamma_error_bound(double y) {
  state& s = *state_;
  if (s.ball_precision == 0) return -1.0;
  if (s.has_last_bound && tgammaf_tools::bits_of(y) == s.last_y_bits) return s.last_bound;
  double bound = binary64_ulp_error_bound(s.ends, y);
  // A bound above half an ulp is made tight, so that no reported figure is inflated by the
  // width of the ball by more than 2^-8 ulp.
  while (bound > 0.5 && s.ball_precision < largest_precision && !tight_for_binary64_error(s.ball, s.ends)) {
    s.enclose(s.x_bits, 2 * s.ball_precision);
    bound = binary64_ulp_error_bound(s.ends, y);
  }
  s.has_last_bound = true;
  s.last_y_bits = tgammaf_tools::bits_of(y);
  s.last_bound = bound;
  return bound;
}

long rigorous_gamma::error_precision() const {
  return state_->ball_precision == ARF_PREC_EXACT ? 0 : state_->ball_precision;
}

}  // namespace tgammaf_verify
