// Parsing of the evaluator's arguments into binary32 bit patterns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tgammaf_tools {

struct parsed_argument {
  bool ok = false;
  std::uint32_t bits = 0;
  std::string error;  // why the argument was refused, when !ok
};

// A number: decimal or hexfloat with an optional sign, "inf", "infinity" or "nan", in any
// case, rounded to nearest. A nonzero finite number that rounds to zero or to infinity is
// refused, as is anything with trailing characters.
parsed_argument parse_binary32_number(std::string_view text);

// A raw bit pattern: one to eight hex digits, with or without a leading 0x.
parsed_argument parse_binary32_bits(std::string_view text);

// Does the text look like a number rather than an option (for "-34.5", "-inf")?
bool looks_like_number(std::string_view text);

}  // namespace tgammaf_tools
