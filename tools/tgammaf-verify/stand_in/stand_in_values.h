// SPDX-License-Identifier: MIT
// The values the stand-in tgamma returns: chosen to probe the conversion to binary32, not
// Gamma, in every binary32 binade and the ranges beyond it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "stand_in/register_values.h"

namespace tgammaf_verify {

enum class value_class {
  representable,  // binary32 values of normal binades, and one binary64 ulp either side
  midpoint,       // midpoints between binary32 neighbours, and one binary64 ulp either side
  threshold,      // overflow and tininess thresholds of each direction, and one ulp either side
  subnormal,      // binary32 subnormals and their midpoints, and one ulp either side
  zero,
  beyond,  // binary64 values above binary32's range or below half its least subnormal
  infinity,
  nan,            // quiet and signalling, both signs, payloads that narrowing keeps and loses
  wide_register,  // wider than binary64, in the return register (stand_in/register_values.h)
};
constexpr std::size_t value_class_count = 9;

const char* value_class_name(value_class c);

struct stand_in_value {
  value_class kind;
  std::uint64_t bits;                    // the binary64 returned; unused for a register value
  const register_value* wide = nullptr;  // a register value
};

// Every class, both signs; the register class from this processor's register_values().
std::vector<stand_in_value> stand_in_values();

}  // namespace tgammaf_verify
