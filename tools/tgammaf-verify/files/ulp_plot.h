// The plot data: binary32 ulp errors over x, round to nearest, ours and the platform's.
#pragma once

#include "files/checked_output.h"
#include "proof/tgammaf_under_test.h"

namespace tgammaf_verify {

void write_plot(output_file& out, binary32_function ours, binary32_function platform);

}  // namespace tgammaf_verify
