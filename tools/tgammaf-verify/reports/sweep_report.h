// SPDX-License-Identifier: MIT
// The sweep's report on standard output: failing ranges, accuracy lines, the verdict.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rounding_direction.h"
#include "sweep/failure_runs.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

// The count, then at most `limit` ranges, lowest first; with_flags adds both flag sets
// and the count of tgamma calls where it is not one.
void print_runs(const char* title, const input_sequence& inputs, const failure_runs& found, bool with_flags,
                std::size_t limit);

// The guarantees a proof failure broke, for its line and the verdict: "the flags (raised
// before the call: invalid); errno: 0 after the call, 34 as tgamma left it".
std::string broken_guarantees(const failure_run& run);

void print_accuracy(const char* who, const std::vector<tgammaf_tools::rounding_direction>& directions,
                    const std::array<direction_stats, 4>& stats);

}  // namespace tgammaf_verify
