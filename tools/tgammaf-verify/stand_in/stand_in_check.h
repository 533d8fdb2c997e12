// SPDX-License-Identifier: MIT
// The stand-in pass: tgammaf called with the verifier's stand-in tgamma bound, each value
// in every rounding direction under every set of flags raised before the call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "proof/tgammaf_under_test.h"
#include "rounding_direction.h"
#include "stand_in/stand_in_values.h"

namespace tgammaf_verify {

// What the design promises for each call, checked after it.
enum class stand_in_guarantee { result, flags, errno_value, rounding_direction, one_call, argument, entry };
constexpr std::size_t stand_in_guarantee_count = 7;

const char* stand_in_guarantee_name(stand_in_guarantee g);

struct stand_in_failure {
  std::uint32_t x_bits;
  stand_in_value value;
  std::uint64_t value_as_binary64;  // what the C interface says tgamma returned, in this direction
  tgammaf_tools::rounding_direction direction;
  unsigned raised_before;  // fp_flag bits
  std::string broken;      // each guarantee broken, with what was got and what was wanted
  std::uint64_t order;     // where the call comes in the pass: the lowest are listed
};

constexpr std::size_t stand_in_failures_listed = 20;

struct stand_in_outcome {
  std::array<std::uint64_t, value_class_count> values_per_class{};
  std::array<std::uint64_t, value_class_count> calls_per_class{};
  std::array<std::uint64_t, value_class_count> failing_calls_per_class{};
  std::uint64_t calls = 0;  // of tgammaf
  std::uint64_t failing_calls = 0;
  std::array<std::uint64_t, stand_in_guarantee_count> failures_per_guarantee{};
  std::vector<stand_in_failure> first_failures;  // the lowest by order, at most stand_in_failures_listed
  // Set when the pass could not run: this platform's feraiseexcept does not raise a flag
  // as asked, so neither the flags raised before a call nor the stand-in's can be known.
  std::string trouble;

  // Keeps f when it is among the lowest listed so far.
  void note_failure(stand_in_failure f);
  // Takes in the counts and failures of another part of the same pass.
  void merge(const stand_in_outcome& other);
};

// The quick form: every value with one of a few fixed arguments, in every direction
// under every set of flags raised before the call.
stand_in_outcome run_stand_in_check(binary32_function tgammaf_function);

}  // namespace tgammaf_verify
