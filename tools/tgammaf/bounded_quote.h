// Quoting a command-line argument in a message, at a bounded length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tgammaf_tools {

// 'text', or for a text longer than max_characters its first max_characters characters
// as 'prefix...' followed by " (N characters)", so that no argument floods a message.
std::string bounded_quote(std::string_view text, std::size_t max_characters = 40);

}  // namespace tgammaf_tools
