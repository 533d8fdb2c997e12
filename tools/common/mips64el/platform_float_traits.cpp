// SPDX-License-Identifier: MIT
// 64-bit MIPS with the legacy NaN encoding (Debian's mips64el): there the leading
// fraction bit set marks a signalling NaN. cvt.d.s and cvt.s.d give the default NaN
// (all other fraction bits set, sign clear) for every NaN and raise invalid for a
// signalling one. Tininess is detected after rounding, as measured under qemu-mips64el.
#include "binary32_constants.h"
#include "binary32_rounding.h"
#include "nan_rules.h"

namespace tgammaf_tools {

tininess platform_tininess() { return tininess::after_rounding; }
binary64_result platform_widened_nan(std::uint32_t binary32_nan_bits) {
  const bool signaling = (binary32_nan_bits & binary32::quiet_bit) != 0;
  return {0x7ff7ffffffffffffu, nan_rules::invalid_if(signaling)};
}
binary32_result platform_narrowed_nan(std::uint64_t binary64_nan_bits) {
  const bool signaling = (binary64_nan_bits & binary64::quiet_bit) != 0;
  return {0x7fbfffffu, nan_rules::invalid_if(signaling)};
}

}  // namespace tgammaf_tools
