// SPDX-License-Identifier: MIT
// The stand-in's values, class by class. Neighbours are taken on the bit patterns, so
// that "one ulp either side" is exact at binade edges too.
#include "stand_in/stand_in_values.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "binary32_constants.h"
#include "binary32_rounding.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::binary32_from_bits;
using tgammaf_tools::bits_of;

// The exact widening of a finite binary32.
std::uint64_t widened(std::uint32_t binary32_bits) {
  return bits_of(static_cast<double>(binary32_from_bits(binary32_bits)));
}

// The midpoint between a finite positive binary32 and its successor, exactly: the sum of
// two binary32 values of one binade or two neighbouring ones fits in binary64.
std::uint64_t midpoint_above(std::uint32_t binary32_bits) {
  const double low = binary32_from_bits(binary32_bits);
  const double high = binary32_from_bits(binary32_bits + 1u);
  return bits_of((low + high) * 0.5);
}

class value_list {
 public:
  // v and -v.
  void both_signs(value_class kind, std::uint64_t magnitude_bits) {
    values_.push_back({kind, magnitude_bits});
    values_.push_back({kind, magnitude_bits | tgammaf_tools::binary64::sign_bit});
  }
  // v and its two binary64 neighbours, each with both signs; the zeros below the least
  // subnormal and the infinities above the largest finite value are classes of their
  // own, so that each class's values are only its own.
  void with_neighbours(value_class kind, std::uint64_t magnitude_bits) {
    both_signs(kind, magnitude_bits);
    if (magnitude_bits + 1u != tgammaf_tools::binary64::infinity) both_signs(kind, magnitude_bits + 1u);
    if (magnitude_bits > 1) both_signs(kind, magnitude_bits - 1u);
  }
  void with_neighbours(value_class kind, double magnitude) { with_neighbours(kind, bits_of(magnitude)); }
  std::vector<stand_in_value> take() { return std::move(values_); }
  void add(stand_in_value v) { values_.push_back(v); }

 private:
  std::vector<stand_in_value> values_;
};

// A binade's binary32 values and the midpoints above them: its first value (the midpoint
// below it is the previous binade's), an odd and an inner one, and its last, whose upper
// midpoint rounds up into the next binade.
void binade(value_list& list, value_class values, value_class midpoints, std::uint32_t first, std::uint32_t last) {
  std::set<std::uint32_t> chosen{first, std::min(first + 1u, last), first + (last - first) / 3u, last};
  for (std::uint32_t u : chosen) list.with_neighbours(values, widened(u));
  for (std::uint32_t u : chosen) {
    if (u + 1u <= tgammaf_tools::binary32::max_finite) list.with_neighbours(midpoints, midpoint_above(u));
  }
}

void thresholds(value_list& list) {
  const auto t = value_class::threshold;
  // Overflow: above the largest finite value upward, from the midpoint to 2^128 to
  // nearest, at 2^128 toward zero (and downward, for positive values).
  list.with_neighbours(t, std::ldexp(2.0 - 0x1p-23, 127));
  list.with_neighbours(t, std::ldexp(2.0 - 0x1p-24, 127));
  list.with_neighbours(t, 0x1p128);
  // Tininess: before rounding, below 2^-126; after rounding, where the value rounded to
  // 24 bits is below it: from 2^-126 - 2^-151 to nearest, 2^-126 - 2^-150 upward.
  list.with_neighbours(t, 0x1p-126);
  list.with_neighbours(t, 0x1p-126 - 0x1p-151);
  list.with_neighbours(t, 0x1p-126 - 0x1p-150);
  list.with_neighbours(t, 0x1p-126 - 0x1p-149);
  // Underflow to zero: the least subnormal, half of it (the tie to nearest), a quarter.
  list.with_neighbours(t, 0x1p-149);
  list.with_neighbours(t, 0x1p-150);
  list.with_neighbours(t, 0x1p-151);
}

void beyond(value_list& list) {
  const auto b = value_class::beyond;
  for (int exponent : {128, 129, 130, 131, 200, 300, 500, 700, 900, 1000, 1020, 1021, 1022, 1023}) {
    for (double significand : {1.0, 1.5, 2.0 - 0x1p-52}) list.with_neighbours(b, std::ldexp(significand, exponent));
  }
  for (int exponent : {-152, -153, -154, -160, -200, -300, -500, -700, -900, -1000, -1021, -1022}) {
    for (double significand : {1.0, 1.5, 2.0 - 0x1p-52}) list.with_neighbours(b, std::ldexp(significand, exponent));
  }
  // Binary64 subnormals: the least, a few, the largest.
  for (std::uint64_t magnitude : {0x1ull, 0x2ull, 0x3ull, 0x0000000100000000ull, 0x000fffffffffffffull}) {
    list.with_neighbours(b, magnitude);
  }
}

void nans(value_list& list) {
  // Quiet and signalling (in the 2008 encoding; a processor of the legacy one reads them
  // the other way round), with payloads in the bits narrowing keeps (the top 22), in the
  // bits it drops, and both.
  for (std::uint64_t magnitude : {0x7ff8000000000000u, 0x7ff8000000000001u, 0x7ffc000020000000u, 0x7fffffffffffffffu,
                                  0x7ff0000000000001u, 0x7ff4000000000000u, 0x7ff0000020000000u, 0x7ff7ffffffffffffu}) {
    list.both_signs(value_class::nan, magnitude);
  }
}

}  // namespace

const char* value_class_name(value_class c) {
  switch (c) {
    case value_class::representable: return "binary32 values";
    case value_class::midpoint: return "midpoints";
    case value_class::threshold: return "thresholds";
    case value_class::subnormal: return "subnormal results";
    case value_class::zero: return "zeros";
    case value_class::beyond: return "beyond binary32";
    case value_class::infinity: return "infinities";
    case value_class::nan: return "NaNs";
    case value_class::wide_register: return "wider than binary64";
  }
  return "?";
}

std::vector<stand_in_value> stand_in_values() {
  value_list list;
  // The normal binades: 2^-126 to 2^127.
  for (std::uint32_t exponent = 1; exponent <= 254; ++exponent) {
    binade(list, value_class::representable, value_class::midpoint, exponent << 23, (exponent << 23) | 0x7fffffu);
  }
  // The subnormal "binades": 2^-149 to 2^-127, each the patterns [2^k, 2^(k+1)).
  for (std::uint32_t first = 1; first < (1u << 23); first <<= 1) {
    binade(list, value_class::subnormal, value_class::subnormal, first, (first << 1) - 1u);
  }
  list.both_signs(value_class::zero, 0);
  thresholds(list);
  beyond(list);
  list.both_signs(value_class::infinity, tgammaf_tools::binary64::infinity);
  nans(list);
  for (const register_value& r : register_values()) list.add({value_class::wide_register, 0, &r});
  return list.take();
}

}  // namespace tgammaf_verify
