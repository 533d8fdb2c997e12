// SPDX-License-Identifier: MIT
// The one reader of unsigned numbers on the tools' command lines: whole text, no sign.
#include "command_line_number.h"

#include <cstdio>

namespace tgammaf_tools {
namespace {

int digit_value(char c, number_base base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == number_base::decimal) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

command_line_number parse_command_line_number(std::string_view text, number_base base, std::uint64_t max) {
  std::string_view digits = text;
  if (base == number_base::hexadecimal && digits.size() >= 2 && digits[0] == '0' &&
      (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
  }
  if (digits.empty()) return {number_refusal::not_a_number, 0};
  const std::uint64_t radix = base == number_base::decimal ? 10 : 16;
  std::uint64_t value = 0;
  bool beyond_max = false;
  // Every character is looked at, so that "99999999999999999999x" is not a number rather
  // than out of range.
  for (char c : digits) {
    const int d = digit_value(c, base);
    if (d < 0) return {number_refusal::not_a_number, 0};
    const auto digit = static_cast<std::uint64_t>(d);
    if (beyond_max || digit > max || value > (max - digit) / radix) {
      beyond_max = true;
      continue;
    }
    value = value * radix + digit;
  }
  if (beyond_max) return {number_refusal::out_of_range, 0};
  return {number_refusal::none, value};
}

std::string number_refusal_reason(number_refusal refusal, number_base base, std::uint64_t max) {
  if (refusal == number_refusal::not_a_number) {
    return base == number_base::decimal ? "is not a number (decimal digits)"
                                        : "is not a number (hex digits, with or without 0x)";
  }
  char bound[32];
  std::snprintf(bound, sizeof bound, base == number_base::decimal ? "%llu" : "0x%llx",
                static_cast<unsigned long long>(max));
  return std::string("is out of range (at most ") + bound + ")";
}

}  // namespace tgammaf_tools
