// SPDX-License-Identifier: MIT
// 32-bit Arm (VFP): tininess is detected before rounding; with the default-NaN mode off,
// as Linux runs user programs, vcvt quiets a signalling NaN, keeps the payload and raises
// invalid.
#include "binary32_rounding.h"
#include "nan_rules.h"

namespace tgammaf_tools {

tininess platform_tininess() { return tininess::before_rounding; }
binary64_result platform_widened_nan(std::uint32_t binary32_nan_bits) {
  return nan_rules::widened_quieting(binary32_nan_bits);
}
binary32_result platform_narrowed_nan(std::uint64_t binary64_nan_bits) {
  return nan_rules::narrowed_quieting(binary64_nan_bits);
}

}  // namespace tgammaf_tools
