// SPDX-License-Identifier: MIT
// What the rigorous check found over many inputs, in statistics that merge across blocks
// and threads.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rigorous/rigorous_gamma.h"

namespace tgammaf_verify {

// tgamma's error bounds in binary64 ulps, in one direction.
struct tgamma_error_stats {
  // Upper edges of the histogram's bins; the last bin holds everything above 1024.
  static constexpr std::array<double, 12> bin_edges = {0.5, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
  std::uint64_t measured = 0;
  double largest = 0;
  std::uint32_t largest_input = 0;
  std::array<std::uint64_t, bin_edges.size() + 1> histogram{};

  void note(double bound, std::uint32_t x);
  void merge(const tgamma_error_stats& o);
};

// Inputs that fail the check itself: no decision, two contradicting ones, or MPFR differs.
struct rigorous_failure {
  std::uint32_t x;
  rigorous_method method;
  unsigned mpfr_disagreements;  // directions, as bits
};

struct rigorous_stats {
  std::array<std::uint64_t, 5> by_method{};  // indexed by rigorous_method
  std::uint64_t more_precision = 0;          // inputs whose rounding needed more than the first precision
  long largest_precision = 0;
  std::uint32_t largest_precision_input = 0;
  long largest_error_precision = 0;  // of the balls behind tgamma's error bounds
  std::uint64_t cross_checked = 0;
  std::uint64_t failure_count = 0;
  std::vector<rigorous_failure> failures;      // the first max_failures
  std::array<tgamma_error_stats, 4> tgamma{};  // by rounding_direction

  static constexpr std::size_t max_failures = 100;
  void merge(const rigorous_stats& o);
  // No failure, and tgamma within half the fast pass's margin everywhere.
  bool holds() const;
};

// The largest tgamma error bound for which the fast pass's margin (a distance in bit
// patterns, which crossing a power of two can double) is certain to hold.
double margin_certified_bound();

}  // namespace tgammaf_verify
