// SPDX-License-Identifier: MIT
// The stand-in pass's full form: every argument of a sweep's inputs, in every direction,
// meets a value of the stand-in, so that a fault keyed on the argument cannot hide from
// the values.
#pragma once

#include <array>
#include <cstdint>

#include "stand_in/stand_in_check.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

// x's binades: sign and biased exponent, the zeros and subnormals, the infinities and
// NaNs each one of them.
constexpr std::size_t argument_binades = 512;

struct stand_in_sweep_outcome {
  stand_in_outcome calls;
  // Per class, the binades of x it met in every one of the four directions; and the
  // binades that hold an input at all.
  std::array<std::size_t, value_class_count> binades_met_per_class{};
  std::size_t binades_with_inputs = 0;
  sweep_time took;
};

// Which value, flags and errno meet x in direction d: a fixed mix of x and d, so that a
// run over any range or stride meets every class in every binade that holds enough
// inputs, and a failing call is met again by a run over its x alone.
struct stand_in_choice {
  std::size_t value_class_slot;  // among the classes that have values
  std::uint64_t within_class;    // reduced modulo the class's size
  unsigned raised_before;
  unsigned reply_raise;
  unsigned errno_before_slot, reply_errno_slot;  // among four each
};
stand_in_choice stand_in_choice_for(std::uint32_t x, std::size_t direction_index, std::size_t classes);

stand_in_sweep_outcome run_stand_in_sweep(binary32_function tgammaf_function, const input_sequence& inputs,
                                          unsigned threads);

}  // namespace tgammaf_verify
