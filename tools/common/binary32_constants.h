// SPDX-License-Identifier: MIT
// Bit patterns of binary32 and binary64 that the tools and tests name.
#pragma once

#include <cstdint>

namespace tgammaf_tools::binary32 {

constexpr std::uint32_t sign_bit = 0x80000000u;
constexpr std::uint32_t magnitude_mask = 0x7fffffffu;
constexpr std::uint32_t infinity = 0x7f800000u;
constexpr std::uint32_t max_finite = 0x7f7fffffu;
constexpr std::uint32_t min_subnormal = 0x00000001u;
constexpr std::uint32_t quiet_bit = 0x00400000u;
constexpr std::uint32_t fraction_mask = 0x007fffffu;
// The NaN that stands for every NaN where only NaN-ness matters.
constexpr std::uint32_t canonical_nan = 0x7fc00000u;

constexpr int min_normal_exponent = -126;
constexpr int max_exponent = 127;
constexpr int min_quantum_exponent = -149;

}  // namespace tgammaf_tools::binary32

namespace tgammaf_tools::binary64 {

constexpr std::uint64_t sign_bit = 0x8000000000000000u;
constexpr std::uint64_t magnitude_mask = 0x7fffffffffffffffu;
constexpr std::uint64_t infinity = 0x7ff0000000000000u;
constexpr std::uint64_t quiet_bit = 0x0008000000000000u;
constexpr std::uint64_t fraction_mask = 0x000fffffffffffffu;
// binary32's fraction sits in the top 23 of binary64's 52 fraction bits.
constexpr int fraction_shift_from_binary32 = 29;

}  // namespace tgammaf_tools::binary64
