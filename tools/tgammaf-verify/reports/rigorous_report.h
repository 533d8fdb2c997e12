// SPDX-License-Identifier: MIT
// What the rigorous check prints: methods, precision, cross-checks, failures, tgamma's error.
#pragma once

#include <cstdio>
#include <vector>

#include "rigorous/rigorous_check.h"
#include "rounding_direction.h"

namespace tgammaf_verify {

// One line naming the method, for the report and the list file.
const char* rigorous_method_description();

void print_rigorous_report(std::FILE* out, const rigorous_stats& stats,
                           const std::vector<tgammaf_tools::rounding_direction>& directions);

}  // namespace tgammaf_verify
