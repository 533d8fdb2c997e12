// The evaluator's argument parser: strict, locale-independent, whole-string.
#include "binary32_argument.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fenv.h>

#include "binary32_rounding.h"

namespace tgammaf_tools {
namespace {

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool is_number_character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
         c == '+' || c == '-' || c == '(' || c == ')' || c == '_';
}

parsed_argument refuse(std::string why) { return {false, 0, std::move(why)}; }

}  // namespace

parsed_argument parse_binary32_number(std::string_view text) {
  if (text.empty()) return refuse("empty argument");
  if (text.size() > 256) return refuse("too long for a number");
  for (char c : text) {
    if (!is_number_character(c)) return refuse("not a number");
  }
  const std::string copy(text);
  const int saved_rounding = fegetround();
  fesetround(FE_TONEAREST);
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  const int saved_errno = errno;
  fesetround(saved_rounding);
  if (end == copy.c_str() || *end != '\0') return refuse("not a number");

  const std::uint32_t bits = bits_of(value);
  parsed_argument parsed{true, bits, {}};
  if (saved_errno == ERANGE) {
    const std::uint32_t magnitude = bits & 0x7fffffffu;
    parsed.range = magnitude == 0x7f800000u ? parse_range::overflow : parse_range::underflow;
  }
  return parsed;
}

parsed_argument parse_binary32_bits(std::string_view text) {
  std::string_view digits = text;
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
  if (digits.empty()) return refuse("no hex digits in bit pattern");
  if (digits.size() > 8) return refuse("bit pattern wider than 32 bits (it is read as hex)");
  std::uint32_t bits = 0;
  for (char c : digits) {
    if (!is_hex_digit(c)) return refuse("bit pattern is not hexadecimal");
    bits = (bits << 4) | static_cast<std::uint32_t>(hex_value(c));
  }
  return {true, bits, {}};
}

bool looks_like_number(std::string_view text) {
  if (text.size() < 2 || text[0] != '-') return true;
  const char c = text[1];
  return (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

}  // namespace tgammaf_tools
