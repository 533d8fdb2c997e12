// SPDX-License-Identifier: MIT
// AArch64, measured under qemu-aarch64 7.2: fcvt, default-NaN mode off.
#include "platform_float_traits_checks.h"

namespace tgammaf_tests {

const measured_float_traits measured_on_this_processor = {tgammaf_tools::tininess::before_rounding,
                                                          "NaNs keep sign and payload and come out quiet",
                                                          quieting_widenings, quieting_narrowings};

}  // namespace tgammaf_tests
