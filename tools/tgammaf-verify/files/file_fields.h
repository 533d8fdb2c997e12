// SPDX-License-Identifier: MIT
// The fields of the verifier's text files (lists, digests, dump headers), read strictly:
// exactly the digits a field may hold, nothing before or after them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tgammaf_verify {

// The fields of `text` between single spaces; an empty field (two spaces in a row, a
// space at either end) is kept as one, so that a caller sees it and refuses the line.
std::vector<std::string_view> split_at_spaces(std::string_view text);

// "0x" and one to eight hex digits: a 32-bit bit pattern. `why` says what is wrong.
std::optional<std::uint32_t> parse_bits_field(std::string_view field, std::string& why);

// Exactly `digits` lowercase hex digits, as the writer gives them (at most 16).
std::optional<std::uint64_t> parse_fixed_hex_field(std::string_view field, std::size_t digits);

// A decimal number without sign, leading zero or spaces, at most `max`.
std::optional<std::uint64_t> parse_decimal_field(std::string_view field, std::uint64_t max);

// A field quoted in a message, cut short and with anything unprintable escaped, so that
// a line of a binary file cannot spill into the terminal.
std::string quoted_field(std::string_view field);

}  // namespace tgammaf_verify
