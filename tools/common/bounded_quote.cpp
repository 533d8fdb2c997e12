// SPDX-License-Identifier: MIT
// Quoting a command-line argument in a message, at a bounded length and on one line.
#include "bounded_quote.h"

namespace tgammaf_tools {
namespace {

std::string escaped(std::string_view text) {
  static const char hex_digits[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      out += hex_digits[byte >> 4];
      out += hex_digits[byte & 0xf];
    }
  }
  return out;
}

}  // namespace

std::string bounded_quote(std::string_view text, std::size_t max_characters) {
  if (text.size() <= max_characters) return "'" + escaped(text) + "'";
  return "'" + escaped(text.substr(0, max_characters)) + "...' (" + std::to_string(text.size()) + " characters)";
}

}  // namespace tgammaf_tools
