// SPDX-License-Identifier: MIT
// Quoting a command-line argument in a message, at a bounded length and on one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tgammaf_tools {

// 'text', or for a text longer than max_characters its first max_characters characters
// as 'prefix...' followed by " (N characters)", so that no argument floods a message.
// Every byte outside printable ASCII is written as \xHH and a backslash as \\, so that
// the message stays one line and no escape sequence in an argument reaches a terminal.
std::string bounded_quote(std::string_view text, std::size_t max_characters = 40);

}  // namespace tgammaf_tools
