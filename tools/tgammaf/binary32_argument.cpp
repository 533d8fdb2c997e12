// SPDX-License-Identifier: MIT
// The evaluator's argument parser: strict, locale-independent, whole-string.
#include "binary32_argument.h"

#include <fenv.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "binary32_rounding.h"
#include "command_line_number.h"

namespace tgammaf_tools {
namespace {

// Turns an argument's text into a binary32 bit pattern, or into a refusal that carries its reason.
// For numbers, length and characters are screened first and strtof then converts under
// round-to-nearest; bit patterns are left to the shared hex reader. looks_like_number serves the
// step before, telling a negative number from an option by its second character alone.
bool is_number_character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
         c == '-' || c == '(' || c == ')' || c == '_';
}

parsed_argument refuse(std::string why) { return {false, 0, std::move(why)}; }

}  // namespace

parsed_argument parse_binary32_number(std::string_view text) {
  if (text.empty()) return refuse("empty argument");
  if (text.size() > 256) return refuse("too long for a number");
  for (char c : text) {
    // strtof skips leading white space, so this screen is what refuses " 1".
    if (!is_number_character(c)) return refuse("not a number");
  }
  const std::string copy(text);
  const int saved_rounding = fegetround();
  // strtof may follow the current rounding direction, so nearest is set for the call and the
  // caller's direction restored after it.
  fesetround(FE_TONEAREST);
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  // Saved at once, since a later library call may change errno.
  const int saved_errno = errno;
  fesetround(saved_rounding);
  if (end == copy.c_str() || *end != '\0') return refuse("not a number");

  const std::uint32_t bits = bits_of(value);
  parsed_argument parsed{true, bits, {}};
  if (saved_errno == ERANGE) {
    // The sign is masked off: 1e40 and -1e40 both give 0x7f800000 and count as overflow, while
    // 1e-50 gives 0 and counts as underflow.
    const std::uint32_t magnitude = bits & 0x7fffffffu;
    parsed.range = magnitude == 0x7f800000u ? parse_range::overflow : parse_range::underflow;
  }
  return parsed;
}

parsed_argument parse_binary32_bits(std::string_view text) {
  constexpr std::uint64_t widest = 0xffffffffu;
  const command_line_number n = parse_command_line_number(text, number_base::hexadecimal, widest);
  if (!n.ok()) {
    std::string why = "bit pattern " + number_refusal_reason(n.refusal, number_base::hexadecimal, widest);
    // "1065353216" is a decimal 1.0f to many readers.
    if (n.refusal == number_refusal::out_of_range) why += ", read as hex";
    return refuse(std::move(why));
  }
  return {true, static_cast<std::uint32_t>(n.value), {}};
}

bool looks_like_number(std::string_view text) {
  // A lone "-" counts as a number too; parse_binary32_number then refuses it.
  if (text.size() < 2 || text[0] != '-') return true;
  const char c = text[1];
  return (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

}  // namespace tgammaf_tools
