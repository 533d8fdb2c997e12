// SPDX-License-Identifier: MIT
// An unsigned number given on a command line, read the same way by both tools.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tgammaf_tools {

enum class number_base { decimal, hexadecimal };

enum class number_refusal { none, not_a_number, out_of_range };

struct command_line_number {
  number_refusal refusal = number_refusal::none;
  std::uint64_t value = 0;
  bool ok() const { return refusal == number_refusal::none; }
};

// Digits only, as a shell passes them: decimal digits, or hex digits with or without a
// leading 0x or 0X. Leading zeros are allowed. Leading or trailing spaces, a sign ('+' as
// well as '-'), an empty text and anything after the digits are not a number: a count or a
// bit pattern has no sign, and a quoted " 5" is a typing slip, not a five. A number above
// max is out of range, however many digits it takes.
command_line_number parse_command_line_number(std::string_view text, number_base base, std::uint64_t max);

// "is not a number (decimal digits)", "is not a number (hex digits, with or without 0x)",
// or "is out of range (at most 4096)", "is out of range (at most 0xffffffff)".
std::string number_refusal_reason(number_refusal refusal, number_base base, std::uint64_t max);

}  // namespace tgammaf_tools
