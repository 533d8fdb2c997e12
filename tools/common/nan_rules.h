// The ways processors widen and narrow NaNs, for the per-processor float traits.
#pragma once

#include <cstdint>

#include "binary32_rounding.h"
#include "fp_flags.h"

namespace tgammaf_tools::nan_rules {

// IEEE 754-2008 encoding: the leading fraction bit set marks a quiet NaN.
constexpr std::uint32_t binary32_quiet_bit = 0x400000u;
constexpr std::uint64_t binary64_quiet_bit = 0x8000000000000u;

constexpr unsigned invalid_if(bool signaling) { return signaling ? unsigned{flag_invalid} : 0u; }

// The sign and the payload carried over, the NaN quieted; a signalling one raises invalid.
constexpr binary64_result widened_quieting(std::uint32_t bits) {
  const std::uint64_t sign_and_fraction =
      (std::uint64_t{bits & 0x80000000u} << 32) | (std::uint64_t{bits & 0x7fffffu} << 29);
  return {0x7ff0000000000000u | binary64_quiet_bit | sign_and_fraction, invalid_if((bits & binary32_quiet_bit) == 0)};
}
constexpr binary32_result narrowed_quieting(std::uint64_t bits) {
  const auto sign = static_cast<std::uint32_t>(bits >> 32) & 0x80000000u;
  const auto fraction = static_cast<std::uint32_t>((bits & 0xfffffffffffffu) >> 29);
  return {0x7f800000u | binary32_quiet_bit | sign | fraction, invalid_if((bits & binary64_quiet_bit) == 0)};
}

// The same bits in the wider format, signalling or not, and nothing raised.
constexpr binary64_result widened_as_is(std::uint32_t bits) {
  const std::uint64_t sign_and_fraction =
      (std::uint64_t{bits & 0x80000000u} << 32) | (std::uint64_t{bits & 0x7fffffu} << 29);
  return {0x7ff0000000000000u | sign_and_fraction, 0u};
}

}  // namespace tgammaf_tools::nan_rules
