// SPDX-License-Identifier: MIT
// x86-64 (SSE): tininess is detected after rounding. cvtss2sd and cvtsd2ss keep a NaN's
// sign and leading payload bits, set the quiet bit, and raise invalid for a signalling NaN.
#include "binary32_rounding.h"
#include "nan_rules.h"

namespace tgammaf_tools {

tininess platform_tininess() { return tininess::after_rounding; }
binary64_result platform_widened_nan(std::uint32_t binary32_nan_bits) {
  return nan_rules::widened_quieting(binary32_nan_bits);
}
binary32_result platform_narrowed_nan(std::uint64_t binary64_nan_bits) {
  return nan_rules::narrowed_quieting(binary64_nan_bits);
}

}  // namespace tgammaf_tools
