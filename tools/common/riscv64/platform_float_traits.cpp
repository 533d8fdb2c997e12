// SPDX-License-Identifier: MIT
// 64-bit RISC-V: tininess is detected after rounding; fcvt.d.s and fcvt.s.d give the
// canonical NaN for every NaN, whatever its sign and payload, and raise invalid for a
// signalling one.
#include "binary32_rounding.h"
#include "nan_rules.h"

namespace tgammaf_tools {

tininess platform_tininess() { return tininess::after_rounding; }
binary64_result platform_widened_nan(std::uint32_t binary32_nan_bits) {
  return {0x7ff8000000000000u, nan_rules::invalid_if(nan_rules::is_signaling_2008(binary32_nan_bits))};
}
binary32_result platform_narrowed_nan(std::uint64_t binary64_nan_bits) {
  return {0x7fc00000u, nan_rules::invalid_if(nan_rules::is_signaling_2008(binary64_nan_bits))};
}

}  // namespace tgammaf_tools
