// SPDX-License-Identifier: MIT
// MPFR's mpfr_gamma as the second opinion on the rigorous answers.
#pragma once

#include <cstdint>

#include "rigorous/rigorous_gamma.h"

namespace tgammaf_verify {

// One input in this many, chosen by a fixed hash of its bits, is cross-checked whatever
// precision it needed; the choice does not depend on the threads, the range or the stride.
constexpr std::uint32_t cross_check_sample_period = 4096;

bool in_cross_check_sample(std::uint32_t x_bits);

// Whether the answer must be cross-checked: it needed more than the first precision, or
// the input is in the fixed sample.
bool needs_cross_check(std::uint32_t x_bits, const rigorous_answer& answer);

// The directions (bit d for rounding_direction d) in which MPFR's Gamma(x) correctly rounded
// differs from the answer; NaNs count as equal.
unsigned mpfr_disagreements(std::uint32_t x_bits, const rigorous_answer& answer);

}  // namespace tgammaf_verify
