// x86-64 (SSE): tininess is detected after rounding. cvtss2sd and cvtsd2ss keep a NaN's
// sign and leading payload bits, set the quiet bit, and raise invalid for a signalling NaN.
#include "binary32_constants.h"
#include "binary32_rounding.h"

namespace tgammaf_tools {

tininess platform_tininess() { return tininess::after_rounding; }

binary64_result platform_widened_nan(std::uint32_t nan) {
  const bool signaling = (nan & binary32::quiet_bit) == 0;
  const std::uint64_t sign = std::uint64_t{nan >> 31} << 63;
  const std::uint64_t fraction = std::uint64_t{nan & binary32::fraction_mask} << binary64::fraction_shift_from_binary32;
  return {sign | binary64::infinity | binary64::quiet_bit | fraction, signaling ? unsigned{flag_invalid} : 0u};
}

binary32_result platform_narrowed_nan(std::uint64_t nan) {
  const bool signaling = (nan & binary64::quiet_bit) == 0;
  const std::uint32_t sign = static_cast<std::uint32_t>(nan >> 63) << 31;
  const auto fraction =
      static_cast<std::uint32_t>((nan & binary64::fraction_mask) >> binary64::fraction_shift_from_binary32);
  return {sign | binary32::infinity | binary32::quiet_bit | fraction, signaling ? unsigned{flag_invalid} : 0u};
}

}  // namespace tgammaf_tools
