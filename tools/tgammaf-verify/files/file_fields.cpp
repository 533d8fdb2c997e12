// SPDX-License-Identifier: MIT
// Strict readers of the fields of the verifier's text files.
#include "files/file_fields.h"

#include <cstdio>

namespace tgammaf_verify {
namespace {

// Turns single fields into numbers, or refuses them whole: split_at_spaces cuts a line into
// fields, the parsers check them character by character, and quoted_field prepares a refused one
// for a message. hex_digit accepts letters of either case, so a parser that wants lowercase only
// must turn capitals away itself.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The views point into the caller's text, which must outlive them. Empty text gives one empty
// field, not none.
std::vector<std::string_view> split_at_spaces(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = text.find(' ', start);
    fields.push_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) return fields;
    start = space + 1;
  }
}

std::optional<std::uint32_t> parse_bits_field(std::string_view field, std::string& why) {
  if (field.size() < 3 || field[0] != '0' || field[1] != 'x') {
    why = "'" + quoted_field(field) + "' is not a bit pattern 0x...";
    return std::nullopt;
  }
  const std::string_view digits = field.substr(2);
  std::uint64_t value = 0;
  for (char c : digits) {
    const int d = hex_digit(c);
    if (d < 0) {
      why = "'" + quoted_field(field) + "' is not a bit pattern 0x...";
      return std::nullopt;
    }
    // Stops growing past 32 bits, so a long field cannot wrap around, while the scan goes on and
    // reports a bad character ahead of excess width.
    if (value <= 0xffffffffu) value = value << 4 | static_cast<unsigned>(d);
  }
  // Digits are counted, not the value: 0x000000001 is refused although it is 1.
  if (digits.size() > 8) {
    why = "'" + quoted_field(field) + "' is wider than 32 bits";
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::uint64_t> parse_fixed_hex_field(std::string_view field, std::size_t digits) {
  if (field.size() != digits || digits == 0 || digits > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : field) {
    if (c >= 'A' && c <= 'F') return std::nullopt;  // the writer's digits are lowercase
    const int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    value = value << 4 | static_cast<unsigned>(d);
  }
  return value;
}

std::optional<std::uint64_t> parse_decimal_field(std::string_view field, std::uint64_t max) {
  if (field.empty() || field.size() > 20 || (field.size() > 1 && field[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto d = static_cast<std::uint64_t>(c - '0');
    // Tested before the multiplication, so nothing overflows. With max 65536 and value 6553, a 6
    // passes because (65536 - 6) / 10 is 6553; a 7 gives 6552 and is refused.
    if (d > max || value > (max - d) / 10) return std::nullopt;
    value = value * 10 + d;
  }
  return value;
}

std::string quoted_field(std::string_view field) {
  constexpr std::size_t shown = 40;
  std::string out;
  for (std::size_t i = 0; i < field.size() && i < shown; ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    // The backslash is escaped too, so that a \x in the message can only stand for an escaped
    // byte.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  if (field.size() > shown) out += "...";
  return out;
}

}  // namespace tgammaf_verify
