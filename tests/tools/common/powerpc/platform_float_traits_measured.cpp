// SPDX-License-Identifier: MIT
// 32-bit PowerPC, measured under qemu-ppc 7.2: lfs re-encodes, frsp quiets.
#include "platform_float_traits_checks.h"

namespace tgammaf_tests {

const measured_float_traits measured_on_this_processor = {tgammaf_tools::tininess::before_rounding,
                                                          "widening re-encodes, narrowing quiets", reencoding_widenings,
                                                          quieting_narrowings};

}  // namespace tgammaf_tests
