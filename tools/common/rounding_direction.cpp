// SPDX-License-Identifier: MIT
// Rounding direction names and the calling thread's <fenv.h> mode.
#include "rounding_direction.h"

#include <fenv.h>

namespace tgammaf_tools {

// Translates the four directions to and from names, gives their <fenv.h> modes, and switches the
// calling thread's mode for the length of a scope. parse_direction searches through
// direction_name, so a spelling changed there changes what is accepted too.
const char* direction_name(rounding_direction d) {
  switch (d) {
    case rounding_direction::to_nearest: return "nearest";
    case rounding_direction::toward_zero: return "zero";
    case rounding_direction::upward: return "up";
    case rounding_direction::downward: return "down";
  }
  return "?";
}

std::optional<rounding_direction> parse_direction(std::string_view name) {
  for (rounding_direction d : all_rounding_directions) {
    if (name == direction_name(d)) return d;
  }
  return std::nullopt;
}

int fenv_rounding_mode(rounding_direction d) {
  switch (d) {
    case rounding_direction::to_nearest: return FE_TONEAREST;
    case rounding_direction::toward_zero: return FE_TOWARDZERO;
    case rounding_direction::upward: return FE_UPWARD;
    case rounding_direction::downward: return FE_DOWNWARD;
  }
  return FE_TONEAREST;
}

// The initializer reads the old mode before the body replaces it, so nested objects unwind
// correctly when destroyed in reverse order.
scoped_rounding::scoped_rounding(rounding_direction d) : saved_mode_(fegetround()) {
  fesetround(fenv_rounding_mode(d));
}

scoped_rounding::~scoped_rounding() { fesetround(saved_mode_); }

}  // namespace tgammaf_tools
