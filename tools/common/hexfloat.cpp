// SPDX-License-Identifier: MIT
// Binary32 bit patterns as hexfloats.
#include "hexfloat.h"

#include <cstdio>

#include "binary32_rounding.h"

namespace tgammaf_tools {

std::string hexfloat(std::uint32_t bits) {
  char text[48];
  if (is_nan_bits(bits)) return (bits >> 31) ? "-nan" : "nan";
  std::snprintf(text, sizeof text, "%a", static_cast<double>(binary32_from_bits(bits)));
  return text;
}

}  // namespace tgammaf_tools
