// SPDX-License-Identifier: MIT
// The ways processors widen and narrow NaNs, shared by the per-processor float traits.
#pragma once

#include <cstdint>

#include "binary32_constants.h"
#include "binary32_rounding.h"
#include "fp_flags.h"

namespace tgammaf_tools::nan_rules {

constexpr unsigned invalid_if(bool signaling) { return signaling ? unsigned{flag_invalid} : 0u; }

// IEEE 754-2008 encoding: the leading fraction bit set marks a quiet NaN.
constexpr bool is_signaling_2008(std::uint32_t nan) { return (nan & binary32::quiet_bit) == 0; }
constexpr bool is_signaling_2008(std::uint64_t nan) { return (nan & binary64::quiet_bit) == 0; }

constexpr std::uint64_t same_payload_binary64(std::uint32_t nan) {
  return (std::uint64_t{nan >> 31} << 63) | binary64::infinity |
         (std::uint64_t{nan & binary32::fraction_mask} << binary64::fraction_shift_from_binary32);
}
constexpr std::uint32_t same_payload_binary32(std::uint64_t nan) {
  return (static_cast<std::uint32_t>(nan >> 63) << 31) | binary32::infinity |
         static_cast<std::uint32_t>((nan & binary64::fraction_mask) >> binary64::fraction_shift_from_binary32);
}

// The sign and leading payload bits carried over, the NaN quieted; a signalling one raises invalid.
constexpr binary64_result widened_quieting(std::uint32_t nan) {
  return {same_payload_binary64(nan) | binary64::quiet_bit, invalid_if(is_signaling_2008(nan))};
}
constexpr binary32_result narrowed_quieting(std::uint64_t nan) {
  return {same_payload_binary32(nan) | binary32::quiet_bit, invalid_if(is_signaling_2008(nan))};
}

// The same bits in the wider format, signalling or not, and nothing raised.
constexpr binary64_result widened_as_is(std::uint32_t nan) { return {same_payload_binary64(nan), 0u}; }

}  // namespace tgammaf_tools::nan_rules
