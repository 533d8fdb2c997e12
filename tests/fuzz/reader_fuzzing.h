// SPDX-License-Identifier: MIT
// What every reader fuzzer asserts of a refusal: a message, on one line, with nothing
// unprintable in it.
#pragma once

#include <cstdlib>
#include <string>

namespace tgammaf_tests {

inline void require_a_one_line_message(const std::string& error) {
  if (error.empty()) std::abort();
  for (char c : error) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) std::abort();
  }
}

}  // namespace tgammaf_tests
