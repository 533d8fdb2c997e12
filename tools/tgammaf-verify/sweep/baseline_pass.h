// SPDX-License-Identifier: MIT
// The baseline: plain tgamma calls over the same inputs and directions, timed.
#pragma once

#include <vector>

#include "rounding_direction.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

// The time the sweep took.
sweep_time time_plain_tgamma(const sweep_driver& driver, const input_sequence& inputs,
                             const std::vector<tgammaf_tools::rounding_direction>& directions);

}  // namespace tgammaf_verify
