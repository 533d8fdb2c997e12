// SPDX-License-Identifier: MIT
// Values that a tgamma can return only where the return register is wider than binary64
// (x87's st(0), which holds 64 significand bits): none on most processors.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "binary32_rounding.h"

namespace tgammaf_verify {

struct register_value {
  std::array<unsigned char, 16> image{};  // the register's contents as its own store writes them
  std::string text;                       // for the report
  // Per rounding direction (direction_index): the binary64 that the C interface says such
  // a tgamma returns, the register rounded in that direction, and the flags of that rounding.
  std::array<tgammaf_tools::binary64_result, 4> as_binary64{};
};

// This processor's values; empty where the register holds a binary64 exactly.
const std::vector<register_value>& register_values();

}  // namespace tgammaf_verify
