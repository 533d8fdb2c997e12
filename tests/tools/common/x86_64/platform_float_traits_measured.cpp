// SPDX-License-Identifier: MIT
// x86-64 (SSE), measured natively: cvtss2sd and cvtsd2ss.
#include "platform_float_traits_checks.h"

namespace tgammaf_tests {

const measured_float_traits measured_on_this_processor = {tgammaf_tools::tininess::after_rounding,
                                                          "NaNs keep sign and payload and come out quiet",
                                                          quieting_widenings, quieting_narrowings};

}  // namespace tgammaf_tests
