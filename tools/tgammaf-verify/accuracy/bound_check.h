// SPDX-License-Identifier: MIT
// tgammaf-verify --check-bound N: tgamma's error against MPFR on random inputs, against
// the margin the accuracy check assumes.
#pragma once

#include <cstdint>
#include <vector>

#include "rounding_direction.h"

namespace tgammaf_verify {

// 0 when the largest error seen is within the margin, 1 when it is not.
int check_tgamma_error_bound(std::uint64_t inputs_per_direction,
                             const std::vector<tgammaf_tools::rounding_direction>& directions);

}  // namespace tgammaf_verify
