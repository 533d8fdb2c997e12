// Quoting a command-line argument in a message, at a bounded length.
#include "bounded_quote.h"

namespace tgammaf_tools {

std::string bounded_quote(std::string_view text, std::size_t max_characters) {
  if (text.size() <= max_characters) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, max_characters)) + "...' (" + std::to_string(text.size()) +
         " characters)";
}

}  // namespace tgammaf_tools
