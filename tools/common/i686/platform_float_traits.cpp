// SPDX-License-Identifier: MIT
// 32-bit x86 (x87): tininess is detected after rounding; loading a signalling single
// (fld) and storing a double as a single (fstp) quiet it, keep the payload and raise
// invalid.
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
