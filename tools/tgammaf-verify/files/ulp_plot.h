// SPDX-License-Identifier: MIT
// The plot data: binary32 ulp errors over x, round to nearest, ours and the platform's.
#pragma once

#include <cstdint>

#include "files/checked_output.h"
#include "proof/tgammaf_under_test.h"

namespace tgammaf_verify {

struct plot_counts {
  std::uint64_t sampled = 0;
  std::uint64_t written = 0;  // the others have an error too large to plot
};

// Samples x over (-40, 36) at its own fixed spacing, whatever inputs the sweep checks.
plot_counts write_plot(output_file& out, binary32_function ours, binary32_function platform);

}  // namespace tgammaf_verify
