// SPDX-License-Identifier: MIT
// Gamma(x) correctly rounded to binary32 in all four directions from one rigorous
// enclosure, with no assumption about tgamma; and tgamma's error bounded by the same ball.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "rounding_direction.h"

namespace tgammaf_verify {

// False in a build without arb, whose rigorous_gamma then reports that and exits.
bool rigorous_gamma_available();

enum class rigorous_method {
  exact_rule,       // NaN, poles, infinities, x >= 36, non-integer x < -50: the oracle's rules
  exact_factorial,  // x = 1..35: Gamma(x) = (x-1)!, an integer rounded exactly
  enclosure,        // an arb ball that excludes every rounding boundary
  undecided,        // no ball up to the largest precision excludes the boundaries
  contradiction,    // two rigorous answers for the same input differ: a defect
};
const char* method_name(rigorous_method m);
// Where m's count sits in rigorous_stats::by_method.
constexpr std::size_t method_index(rigorous_method m) { return static_cast<std::size_t>(m); }

struct rigorous_answer {
  std::array<std::uint32_t, 4> bits{};  // by rounding_direction
  rigorous_method method = rigorous_method::undecided;
  long precision = 0;  // bits of the ball that decided the rounding; 0 when none did
};

class rigorous_gamma {
 public:
  static constexpr long first_precision = 64;
  static constexpr long largest_precision = 4096;

  rigorous_gamma();
  ~rigorous_gamma();
  rigorous_gamma(const rigorous_gamma&) = delete;
  rigorous_gamma& operator=(const rigorous_gamma&) = delete;

  // The binary32 Gamma(x) in every direction. The precision doubles from first_precision
  // while some direction's boundary lies in the ball.
  rigorous_answer decide(std::uint32_t x_bits);

  // For the x of the last decide(): an upper bound of |y - Gamma(x)| in binary64 ulps of
  // Gamma(x). Above half an ulp it comes from a ball whose radius is at most 2^-8 of those
  // ulps (the precision rises for it). Negative where the measure is not defined: Gamma(x)
  // is not a finite number below 2^1024 in magnitude.
  double tgamma_error_bound(double y);

  // The precision of the ball behind tgamma_error_bound; 0 when there is none.
  long error_precision() const;

 private:
  struct state;
  std::unique_ptr<state> state_;
};

}  // namespace tgammaf_verify
