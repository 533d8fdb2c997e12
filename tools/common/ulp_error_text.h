// SPDX-License-Identifier: MIT
// An error in ulps as text that never makes a result which is not correctly rounded look
// like one that is: near a multiple of half an ulp (0.5 is where round-to-nearest stops
// being correct, 1 where a directed rounding does) it is written as that multiple plus or
// minus the difference.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace tgammaf_tools {

// "0.5", "0.5 + 2.31e-09", "1 - 1.11e-16" within a millionth of a multiple of 0.5, where
// six decimals would hide the difference; otherwise six decimals ("0.499993",
// "7.901234"); "inf" beyond any finite error.
inline std::string ulp_error_text(double ulps) {
  char text[64];
  if (std::isinf(ulps)) return "inf";
  const double multiple = std::round(ulps * 2) / 2;
  const double excess = ulps - multiple;
  if (excess == 0) {
    std::snprintf(text, sizeof text, "%g", multiple);
  } else if (multiple > 0 && std::fabs(excess) < 1e-6) {
    std::snprintf(text, sizeof text, "%g %c %.3g", multiple, excess > 0 ? '+' : '-', std::fabs(excess));
  } else {
    std::snprintf(text, sizeof text, "%.6f", ulps);
  }
  return text;
}

}  // namespace tgammaf_tools
