// SPDX-License-Identifier: MIT
// The rigorous accuracy check of one input: the decision, the MPFR cross-check, and
// tgamma's error in each direction, gathered into the statistics of rigorous_stats.h.
#pragma once

#include <cstdint>
#include <vector>

#include "rigorous/rigorous_gamma.h"
#include "rigorous/rigorous_stats.h"
#include "rounding_direction.h"

namespace tgammaf_verify {

// Decides Gamma(x), cross-checks it when it must be, and bounds the error of y_bits[i],
// what tgamma returned in directions[i].
rigorous_answer check_input_rigorously(rigorous_gamma& oracle, rigorous_stats& stats, std::uint32_t x,
                                       const std::vector<tgammaf_tools::rounding_direction>& directions,
                                       const std::uint64_t* y_bits);

}  // namespace tgammaf_verify
