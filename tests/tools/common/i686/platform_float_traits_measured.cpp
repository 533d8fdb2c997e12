// SPDX-License-Identifier: MIT
// 32-bit x86 (x87), measured natively: flds and fstps/fstpl.
#include "platform_float_traits_checks.h"

namespace tgammaf_tests {

const measured_float_traits measured_on_this_processor = {tgammaf_tools::tininess::after_rounding,
                                                          "NaNs keep sign and payload and come out quiet",
                                                          quieting_widenings, quieting_narrowings};

}  // namespace tgammaf_tests
