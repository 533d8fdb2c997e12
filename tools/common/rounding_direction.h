// SPDX-License-Identifier: MIT
// The four IEEE 754 rounding directions, their names and their <fenv.h> modes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tgammaf_tools {

enum class rounding_direction { to_nearest, toward_zero, upward, downward };

constexpr std::array<rounding_direction, 4> all_rounding_directions = {
    rounding_direction::to_nearest, rounding_direction::toward_zero, rounding_direction::upward,
    rounding_direction::downward};

// Where d's entry sits in an array that holds one value per direction.
constexpr std::size_t direction_index(rounding_direction d) { return static_cast<std::size_t>(d); }

// "nearest", "zero", "up", "down".
const char* direction_name(rounding_direction d);
std::optional<rounding_direction> parse_direction(std::string_view name);

int fenv_rounding_mode(rounding_direction d);

// Sets the calling thread's rounding direction for the lifetime of the object.
class scoped_rounding {
 public:
  explicit scoped_rounding(rounding_direction d);
  ~scoped_rounding();
  scoped_rounding(const scoped_rounding&) = delete;
  scoped_rounding& operator=(const scoped_rounding&) = delete;

 private:
  int saved_mode_;
};

}  // namespace tgammaf_tools
