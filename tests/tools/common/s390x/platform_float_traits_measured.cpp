// SPDX-License-Identifier: MIT
// IBM Z, measured under qemu-s390x 7.2: ldebr and ledbr.
#include "platform_float_traits_checks.h"

namespace tgammaf_tests {

const measured_float_traits measured_on_this_processor = {tgammaf_tools::tininess::before_rounding,
                                                          "NaNs keep sign and payload and come out quiet",
                                                          quieting_widenings, quieting_narrowings};

}  // namespace tgammaf_tests
