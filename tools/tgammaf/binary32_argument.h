// SPDX-License-Identifier: MIT
// Parsing of the evaluator's arguments into binary32 bit patterns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tgammaf_tools {

// Where a number lay against the binary32 range, as strtof reports it (ERANGE).
enum class parse_range { within, overflow, underflow };

struct parsed_argument {
  bool ok = false;
  std::uint32_t bits = 0;
  std::string error;  // why the argument was refused, when !ok
  parse_range range = parse_range::within;
};

// A number: decimal or hexfloat with an optional sign, "inf", "infinity" or "nan", in any
// case, rounded to nearest as strtof rounds it. Beyond the binary32 range that is an
// infinity, below it zero or a subnormal, and `range` says so. Anything with trailing
// characters is refused.
parsed_argument parse_binary32_number(std::string_view text);

// A raw bit pattern: hex digits, with or without a leading 0x, at most 0xffffffff, read
// by the number reader the verifier uses too (no sign, no spaces). Always hex:
// "1065353216" is refused as above 0xffffffff.
parsed_argument parse_binary32_bits(std::string_view text);

// Does the text look like a number rather than an option (for "-34.5", "-inf")?
bool looks_like_number(std::string_view text);

}  // namespace tgammaf_tools
