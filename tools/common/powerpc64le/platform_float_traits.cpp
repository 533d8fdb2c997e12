// SPDX-License-Identifier: MIT
// 64-bit PowerPC, little-endian: tininess is detected before rounding; a single is held in a register in
// double format, so widening a signalling NaN neither quiets it nor raises invalid, while
// frsp quiets it, keeps the payload and raises invalid.
#include "binary32_rounding.h"
#include "nan_rules.h"

namespace tgammaf_tools {

tininess platform_tininess() { return tininess::before_rounding; }
binary64_result platform_widened_nan(std::uint32_t binary32_nan_bits) {
  return nan_rules::widened_as_is(binary32_nan_bits);
}
binary32_result platform_narrowed_nan(std::uint64_t binary64_nan_bits) {
  return nan_rules::narrowed_quieting(binary64_nan_bits);
}

}  // namespace tgammaf_tools
