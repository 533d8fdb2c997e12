// SPDX-License-Identifier: MIT
// Gamma from MPFR, for the accuracy checks.
#include "mpfr_gamma.h"

#include <mpfr.h>

#include <cmath>
#include <limits>

#include "binary32_constants.h"
#include "binary32_rounding.h"

namespace tgammaf_tools {
namespace {

// Computes reference values of Gamma with MPFR and measures how far a binary32 or binary64 result
// lies from them. The correctly rounded value comes from a single 24-bit evaluation under
// binary32's exponent limits, whereas the error measures use a 160-bit value in the wide default
// range and share ulp_error for the scaling. Special values are sorted out before ulp_error is
// reached, since it needs a finite exact value.
constexpr mpfr_prec_t reference_precision = 160;

mpfr_rnd_t mpfr_rounding(rounding_direction d) {
  switch (d) {
    case rounding_direction::to_nearest: return MPFR_RNDN;
    case rounding_direction::toward_zero: return MPFR_RNDZ;
    case rounding_direction::upward: return MPFR_RNDU;
    case rounding_direction::downward: return MPFR_RNDD;
  }
  return MPFR_RNDN;
}

// Gamma(x) to reference_precision bits, in MPFR's full exponent range.
class accurate_gamma {
 public:
  explicit accurate_gamma(std::uint32_t x_bits) {
    mpfr_init2(x_, 24);
    mpfr_init2(value_, reference_precision);
    // 24 bits hold every finite binary32 value, so x is exact and only mpfr_gamma rounds.
    mpfr_set_flt(x_, binary32_from_bits(x_bits), MPFR_RNDN);
    mpfr_gamma(value_, x_, MPFR_RNDN);
  }
  ~accurate_gamma() {
    mpfr_clear(x_);
    mpfr_clear(value_);
  }
  // An mpfr_t owns allocated memory, so a member-wise copy would have it cleared twice.
  accurate_gamma(const accurate_gamma&) = delete;
  accurate_gamma& operator=(const accurate_gamma&) = delete;
  mpfr_srcptr value() const { return value_; }

 private:
  mpfr_t x_;
  mpfr_t value_;
};

// |approximation - exact| / 2^(exponent(exact) - precision), with MPFR's exponent convention
// (0.5 <= mantissa < 1), never finer than 2^min_quantum.
double ulp_error(mpfr_srcptr exact, mpfr_srcptr approximation, int precision, long min_quantum) {
  mpfr_t difference;
  mpfr_init2(difference, reference_precision + 64);
  mpfr_sub(difference, approximation, exact, MPFR_RNDN);
  mpfr_abs(difference, difference, MPFR_RNDN);
  // A zero has no exponent to read. For exact = 1, MPFR's exponent is 1, so precision 24 gives a
  // quantum of 2^-23, the binary32 ulp of 1.
  long quantum = mpfr_zero_p(exact) ? min_quantum : mpfr_get_exp(exact) - precision;
  if (quantum < min_quantum) quantum = min_quantum;
  mpfr_div_2si(difference, difference, quantum, MPFR_RNDN);
  // Rounded up, so the conversion to double never understates the error.
  const double error = mpfr_get_d(difference, MPFR_RNDU);
  mpfr_clear(difference);
  return error;
}

}  // namespace

bool mpfr_gamma_available() { return true; }

std::uint32_t correctly_rounded_gamma_binary32(std::uint32_t x_bits, rounding_direction direction) {
  const mpfr_rnd_t rnd = mpfr_rounding(direction);
  mpfr_t x;
  mpfr_t gamma;
  mpfr_init2(x, 24);
  mpfr_init2(gamma, 24);
  mpfr_set_flt(x, binary32_from_bits(x_bits), MPFR_RNDN);

  // MPFR's exponent range is shared state that outlasts this call, so it is saved here and put
  // back once the result has been read out.
  const mpfr_exp_t saved_emin = mpfr_get_emin();
  const mpfr_exp_t saved_emax = mpfr_get_emax();
  // binary32 as MPFR numbers: 2^-149 = 0.1b * 2^-148, the largest finite < 2^128.
  mpfr_set_emin(-148);
  mpfr_set_emax(128);
  int ternary = mpfr_gamma(gamma, x, rnd);
  // mpfr_subnormalize needs the ternary value, which tells on which side of the exact result the
  // first rounding fell; with it, cutting to fewer bits does not round twice.
  ternary = mpfr_check_range(gamma, ternary, rnd);
  mpfr_subnormalize(gamma, ternary, rnd);
  const float rounded = mpfr_get_flt(gamma, rnd);
  mpfr_set_emin(saved_emin);
  mpfr_set_emax(saved_emax);

  mpfr_clear(x);
  mpfr_clear(gamma);
  return bits_of(rounded);
}

double binary32_ulp_error(std::uint32_t x_bits, std::uint32_t r_bits) {
  accurate_gamma gamma(x_bits);
  const bool r_nan = is_nan_bits(r_bits);
  if (mpfr_nan_p(gamma.value()) || r_nan) {
    return (mpfr_nan_p(gamma.value()) && r_nan) ? 0.0 : std::numeric_limits<double>::infinity();
  }
  mpfr_t r;
  mpfr_init2(r, 24);
  const bool r_infinite = (r_bits & binary32::magnitude_mask) == binary32::infinity;
  // With 2^128 standing in for infinity, a Gamma just inside the range gets a finite error: its
  // distance to 2^128 in units of 2^104.
  if (r_infinite) {
    mpfr_set_ui_2exp(r, 1, 128, MPFR_RNDN);
    if ((r_bits >> 31) != 0) mpfr_neg(r, r, MPFR_RNDN);
  } else {
    mpfr_set_flt(r, binary32_from_bits(r_bits), MPFR_RNDN);
  }
  double error = 0.0;
  mpfr_t largest_finite;
  mpfr_init2(largest_finite, 24);
  mpfr_set_flt(largest_finite, 0x1.fffffep+127f, MPFR_RNDN);
  const bool beyond_range = mpfr_cmpabs(gamma.value(), largest_finite) > 0;
  mpfr_clear(largest_finite);
  const bool same_sign = (mpfr_signbit(gamma.value()) != 0) == ((r_bits >> 31) != 0);
  // Either neighbour is accepted whatever the rounding direction: Gamma(36), about 1.03e40, scores
  // 0 for both max_finite and +infinity.
  if (beyond_range && same_sign && (r_bits & binary32::magnitude_mask) >= binary32::max_finite) {
    // Beyond the range, the infinity and the largest finite value are the two roundings.
    error = 0.0;
  } else if (mpfr_inf_p(gamma.value())) {
    error = (r_infinite && same_sign) ? 0.0 : std::numeric_limits<double>::infinity();
  } else {
    error = ulp_error(gamma.value(), r, 24, -149);
  }
  mpfr_clear(r);
  return error;
}

double binary64_ulp_error(std::uint32_t x_bits, double y) {
  accurate_gamma gamma(x_bits);
  if (!mpfr_number_p(gamma.value()) || mpfr_zero_p(gamma.value())) return -1.0;
  // An exponent above 1024 means a magnitude of at least 2^1024, as for Gamma(172), about
  // 1.24e309. Real errors are never negative, so -1 cannot be mistaken for one.
  if (mpfr_get_exp(gamma.value()) > 1024) return -1.0;
  mpfr_t approximation;
  mpfr_init2(approximation, 53);
  mpfr_set_d(approximation, y, MPFR_RNDN);
  const double error =
      std::isfinite(y) ? ulp_error(gamma.value(), approximation, 53, -1074) : std::numeric_limits<double>::infinity();
  mpfr_clear(approximation);
  return error;
}

}  // namespace tgammaf_tools
